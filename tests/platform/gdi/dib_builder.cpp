/*
 * Builds packed bitmaps byte by byte, so that tests can hand a reader known contents or damage
 * single header fields afterwards. BuildDib sizes a zeroed buffer first, then writes the header,
 * the colour table and the rows into it at computed offsets. Put16 and Put32 write in place and
 * need the buffer to be long enough already.
 */
#include "dib_builder.h"

#include <cstdlib>

namespace gdi_test {

void Put16(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = value & 0xFF;
    bytes[offset + 1] = value >> 8;
}

void Put32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = (value >> (8 * i)) & 0xFF;
    }
}

std::vector<std::uint8_t> BuildDib(int width, int height, int bitsPerPixel,
                                   const std::vector<std::uint32_t>& palette,
                                   const std::vector<std::vector<std::uint32_t>>& rows) {
    const int rowCount = std::abs(height);
    // Rounds the row up to whole 32-bit units: 5 pixels of 4 bits are 20 bits, (20 + 31) / 32 = 1
    // unit, so 4 bytes.
    const std::size_t stride = (static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32 * 4;
    const std::size_t bitsOffset = 40 + 4 * palette.size();
    std::vector<std::uint8_t> bytes(bitsOffset + stride * rowCount, 0);
    Put32(bytes, 0, 40);
    Put32(bytes, 4, static_cast<std::uint32_t>(width));
    Put32(bytes, 8, static_cast<std::uint32_t>(height));
    Put16(bytes, 12, 1);
    Put16(bytes, 14, static_cast<std::uint16_t>(bitsPerPixel));
    Put32(bytes, 32, static_cast<std::uint32_t>(palette.size()));
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // Entries are stored blue, green, red; the fourth byte stays zero.
        bytes[40 + 4 * i] = palette[i] & 0xFF;
        bytes[40 + 4 * i + 1] = (palette[i] >> 8) & 0xFF;
        bytes[40 + 4 * i + 2] = (palette[i] >> 16) & 0xFF;
    }
    for (int y = 0; y < rowCount; ++y) {
        // With height 2, y = 0 goes to stored row 1.
        const int stored = height > 0 ? rowCount - 1 - y : y;
        std::uint8_t* row = bytes.data() + bitsOffset + stride * stored;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t value = rows[y][x];
            switch (bitsPerPixel) {
                case 1:
                    // The leftmost pixel takes the highest bit; OR works because the row starts
                    // zeroed.
                    row[x / 8] |= (value & 1) << (7 - x % 8);
                    break;
                case 4:
                    row[x / 2] |= (value & 0x0F) << (x % 2 ? 0 : 4);
                    break;
                case 8:
                    row[x] = value & 0xFF;
                    break;
                default: {
                    // 24 bits step 3 bytes; 32 bits step 4 and leave the last zero.
                    std::uint8_t* p = row + x * (bitsPerPixel / 8);
                    p[0] = value & 0xFF;
                    p[1] = (value >> 8) & 0xFF;
                    p[2] = (value >> 16) & 0xFF;
                }
            }
        }
    }
    return bytes;
}

std::vector<std::uint32_t> StandardPalette16() {
    return {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
            0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
}

}  // namespace gdi_test
