/*
 * Checks a packed bitmap once and then decodes its pixels without further bounds checks.
 * ReadDibLayout validates the header, the colour table and the extent of the rows and fills a
 * PackedDib; DibRow and DibPixel rely on that result, so they need a layout that was read
 * successfully and coordinates inside it. PackedDib points into the caller's bytes, which must
 * outlive it, whereas the surface from ReadPackedDib holds its own pixels.
 */
#include "gdi/dib_reader.h"

namespace winplat::gdi {
namespace {

constexpr std::size_t kInfoHeaderSize = 40;
// Larger pictures are refused: no program of ours needs them, and a hostile header must not make
// us allocate gigabytes.
constexpr std::int64_t kMaxSide = 16384;
// This is 67,108,864 pixels, a tighter limit than the sides alone give: 16384 by 4096 just fits,
// 16384 by 16384 does not.
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

// Assembles the value byte by byte, low byte first, so the data needs no alignment and the host's
// byte order doesn't matter.
std::uint16_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t Read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Blue comes first in memory: the bytes FF 80 00 give 0x0080FF. The fourth byte of a palette entry
// or 32-bit pixel is ignored.
std::uint32_t PixelFromBgr(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
}

}  // namespace

bool ReadDibLayout(const std::uint8_t* data, std::size_t size, int heightDivisor, PackedDib& dib) {
    // The fixed header fields are read up to offset 35, so 40 bytes must be there before the first
    // read.
    if (data == nullptr || size < kInfoHeaderSize) {
        return false;
    }
    const std::uint32_t headerSize = Read32(data);
    // The information header and its version 4 and 5 extensions; the 12-byte core header is not
    // read.
    if ((headerSize != 40 && headerSize != 108 && headerSize != 124) || headerSize > size) {
        return false;
    }
    // The fields are signed 32-bit values widened to 64 bits, so negating even the lowest possible
    // height below can't overflow.
    const std::int64_t width = static_cast<std::int32_t>(Read32(data + 4));
    const std::int64_t storedHeight = static_cast<std::int32_t>(Read32(data + 8));
    const std::uint16_t planes = Read16(data + 12);
    const std::uint16_t bitsPerPixel = Read16(data + 14);
    const std::uint32_t compression = Read32(data + 16);
    const std::uint32_t colorsUsed = Read32(data + 32);

    if (planes != 1 || compression != 0 /* BI_RGB */) {
        return false;
    }
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 &&
        bitsPerPixel != 32) {
        return false;
    }
    // An icon header that states a height of 64 gives 32 rows with a divisor of 2. The divisor
    // must not be zero.
    const std::int64_t rows = (storedHeight < 0 ? -storedHeight : storedHeight) / heightDivisor;
    if (width <= 0 || rows <= 0 || width > kMaxSide || rows > kMaxSide ||
        width * rows > kMaxPixels) {
        return false;
    }
    // A palette of the header's count, or the full one for its depth; the colour table of a direct
    // colour bitmap is only a hint, but its entries still come before the rows.
    std::int64_t tableEntries = colorsUsed;
    if (bitsPerPixel <= 8) {
        const std::int64_t full = std::int64_t{1} << bitsPerPixel;
        if (tableEntries == 0) {
            tableEntries = full;
        }
        if (tableEntries > full) {
            return false;
        }
    } else if (tableEntries > 256) {
        return false;
    }
    // Rounds each row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which take 4
    // words, or 16 bytes.
    const std::int64_t stride = (width * bitsPerPixel + 31) / 32 * 4;
    const std::int64_t bitsOffset = headerSize + tableEntries * 4;
    // The limits checked above keep this 64-bit sum from overflowing.
    if (bitsOffset + stride * rows > static_cast<std::int64_t>(size)) {
        return false;
    }

    // The output is written only after every check has passed, so a failed call leaves it as it
    // was.
    dib.width = static_cast<int>(width);
    dib.height = static_cast<int>(rows);
    dib.topDown = storedHeight < 0;
    dib.bitsPerPixel = bitsPerPixel;
    dib.paletteSize = bitsPerPixel <= 8 ? static_cast<int>(tableEntries) : 0;
    for (int i = 0; i < dib.paletteSize; ++i) {
        dib.palette[i] = PixelFromBgr(data + headerSize + 4 * i);
    }
    dib.bits = data + bitsOffset;
    dib.stride = static_cast<std::size_t>(stride);
    return true;
}

const std::uint8_t* DibRow(const PackedDib& dib, int y) {
    // In a bottom-up bitmap of 10 rows, picture row 0 is stored row 9.
    const int stored = dib.topDown ? y : dib.height - 1 - y;
    return dib.bits + static_cast<std::size_t>(stored) * dib.stride;
}

std::uint32_t DibPixel(const PackedDib& dib, const std::uint8_t* row, int x) {
    int index;
    switch (dib.bitsPerPixel) {
        case 1:
            // The leftmost pixel sits in the highest bit: column 10 is bit 5 of byte 1.
            index = (row[x / 8] >> (7 - x % 8)) & 1;
            break;
        case 4:
            // Even columns use the high half of the byte and odd ones the low half, so column 3 is
            // the low half of byte 1.
            index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
            break;
        case 8:
            index = row[x];
            break;
        case 24:
            return PixelFromBgr(row + 3 * x);
        default:
            return PixelFromBgr(row + 4 * x);
    }
    // An index past a short palette shows black.
    return index < dib.paletteSize ? dib.palette[index] : 0;
}

std::unique_ptr<Surface> ReadPackedDib(const std::uint8_t* data, std::size_t size) {
    PackedDib dib;
    if (!ReadDibLayout(data, size, 1, dib)) {
        return nullptr;
    }
    auto surface = std::make_unique<Surface>(dib.width, dib.height);
    for (int y = 0; y < dib.height; ++y) {
        const std::uint8_t* row = DibRow(dib, y);
        std::uint32_t* out = surface->Row(y);
        for (int x = 0; x < dib.width; ++x) {
            out[x] = DibPixel(dib, row, x);
        }
    }
    return surface;
}

}  // namespace winplat::gdi
