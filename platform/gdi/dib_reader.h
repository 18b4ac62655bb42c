// Device-independent bitmaps, as resources and icon images store them, turned into screen pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/surface.h"

namespace winplat::gdi {

// A packed bitmap is the information header (40 bytes, or one of its longer versions), the colour
// table, then the rows, each padded to four bytes: 1, 4, 8, 24 or 32 bits per pixel, BI_RGB, rows
// bottom-up, or top-down when the height is negative. Nothing outside [data, data + size) is read.
struct PackedDib {
    int width = 0;
    int height = 0;  // rows, positive
    bool topDown = false;
    int bitsPerPixel = 0;
    std::uint32_t palette[256] = {};  // surface pixels
    int paletteSize = 0;
    const std::uint8_t* bits = nullptr;  // the first stored row
    std::size_t stride = 0;
};

// Reads the header and colour table of a packed bitmap and checks that its rows fit in `size`;
// false for a malformed or truncated one. `heightDivisor` is 2 for icon images, whose header counts
// the rows of their mask too (the caller checks that the mask fits).
bool ReadDibLayout(const std::uint8_t* data, std::size_t size, int heightDivisor, PackedDib& dib);

// Row `y` of the picture, counted from its top.
const std::uint8_t* DibRow(const PackedDib& dib, int y);

// The surface pixel at column `x` of a row of the picture.
std::uint32_t DibPixel(const PackedDib& dib, const std::uint8_t* row, int x);

// The whole picture as a surface, or null when the bitmap is malformed or truncated.
std::unique_ptr<Surface> ReadPackedDib(const std::uint8_t* data, std::size_t size);

}  // namespace winplat::gdi
