// Pixels copied into the backends' pictures: a surface's device pixels as they are, and pictures
// of scale 1 (the pointer's) enlarged for a high-density screen, each pixel a square of scale x
// scale, so that they stay exactly their drawing, only larger.
#pragma once

#include <cstdint>

#include "core/scale.h"
#include "win/types.h"
#include "winplat/icon_image.h"

namespace winplat::display {

// Rows of 32-bit pixels, `stride` pixels apart.
struct PixelRows {
    std::uint32_t* pixels;
    int stride;
};
struct ConstPixelRows {
    const std::uint32_t* pixels;
    int stride;
};

// Copies `area` of `source` (in its pixels) into `target`, where each pixel becomes the square of
// `scale` x `scale` at `scale` times its place.
void CopyEnlarged(ConstPixelRows source, const RECT& area, int scale, PixelRows target);

// `image` at `scale`, each of its pixels the device pixels of its span, the hotspot on the first
// device pixel of its own.
IconImage EnlargedImage(const IconImage& image, Scale scale);

// Copies `area` of `source` into the same place of `target`.
inline void CopyPixels(ConstPixelRows source, const RECT& area, PixelRows target) {
    CopyEnlarged(source, area, 1, target);
}

}  // namespace winplat::display
