// Surface pixels enlarged for a high-density screen: each pixel a square of scale x scale, so that
// a window stays exactly its drawing, only larger. Shared by the backends' pictures.
#pragma once

#include <cstdint>

#include "win/types.h"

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

}  // namespace winplat::display
