// Device-independent bitmaps made in memory for the tests: header, colour table and rows.
#pragma once

#include <cstdint>
#include <vector>

namespace gdi_test {

// A packed bitmap (no file header). `rows` lists the picture top row first, one value a pixel: a
// palette index up to 8 bits per pixel, 0xRRGGBB above. The rows are stored bottom-up for a
// positive `height` and top-down for a negative one, each padded to four bytes.
std::vector<std::uint8_t> BuildDib(int width, int height, int bitsPerPixel,
                                   const std::vector<std::uint32_t>& palette,
                                   const std::vector<std::vector<std::uint32_t>>& rows);

// The standard sixteen colours as 0xRRGGBB, in palette order.
std::vector<std::uint32_t> StandardPalette16();

// Writes a little-endian 16- or 32-bit value at `offset`.
void Put16(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t value);
void Put32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value);

}  // namespace gdi_test
