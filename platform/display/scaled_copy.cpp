/*
 * Enlarges pictures by repeating pixels, never blending them. CopyEnlarged takes whole factors and
 * writes into the caller's rows, while EnlargedImage takes a Scale and builds a new image, looking
 * up the source pixel for each device pixel.
 */
#include "display/scaled_copy.h"

#include <algorithm>

namespace winplat::display {

void CopyEnlarged(ConstPixelRows source, const RECT& area, int scale, PixelRows target) {
    for (LONG y = area.top; y < area.bottom; ++y) {
        const std::uint32_t* row = source.pixels + static_cast<std::ptrdiff_t>(y) * source.stride;
        std::uint32_t* first =
            target.pixels + static_cast<std::ptrdiff_t>(y) * scale * target.stride;
        if (scale == 1) {
            std::copy(row + area.left, row + area.right, first + area.left);
            continue;
        }
        for (LONG x = area.left; x < area.right; ++x) {
            std::fill_n(first + x * scale, scale, row[x]);
        }
        // The row's other lines are its first one again.
        const std::uint32_t* from = first + area.left * scale;
        const std::ptrdiff_t width = (area.right - area.left) * scale;
        for (int down = 1; down < scale; ++down) {
            std::copy(
                from, from + width,
                first + static_cast<std::ptrdiff_t>(down) * target.stride + area.left * scale);
        }
    }
}

IconImage EnlargedImage(const IconImage& image, Scale scale) {
    IconImage large;
    large.width = static_cast<int>(scale.Device(image.width));
    large.height = static_cast<int>(scale.Device(image.height));
    large.hotspot = {static_cast<LONG>(scale.Device(image.hotspot.x)),
                     static_cast<LONG>(scale.Device(image.hotspot.y))};
    large.argb.reserve(static_cast<std::size_t>(large.width) * large.height);
    for (int y = 0; y < large.height; ++y) {
        // Going back from device to logical rows lets a fractional scale repeat some rows more
        // often than others.
        const auto row = static_cast<std::size_t>(scale.Logical(y)) * image.width;
        for (int x = 0; x < large.width; ++x) {
            large.argb.push_back(image.argb[row + static_cast<std::size_t>(scale.Logical(x))]);
        }
    }
    return large;
}

}  // namespace winplat::display
