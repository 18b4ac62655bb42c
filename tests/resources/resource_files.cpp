/*
 * Reads bitmap, icon and cursor files into plain structures that the tests can compare field by
 * field. ParseBitmapFile and ParseIconFile check their own file header and then hand the packed
 * bitmap to ParseDib, which validates sizes before it copies palette, pixels and mask. Malformed
 * data comes back as nullopt with a reason in `error`; the two Load functions turn that reason
 * into a test failure and return an empty picture.
 */
#include "resource_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace restest {

std::filesystem::path ResPath(const std::string& name) {
    return std::filesystem::path(DUBLOREX_RES_DIR) / name;
}

// Binary mode keeps every byte as stored. A file that cannot be opened gives an empty vector, so
// the parsers report it as a missing header.
Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Little-endian: the bytes 36 01 give 0x0136. The index is not checked here, so callers must first
// make sure that at + 1 lies inside the data.
std::uint16_t Word(const Bytes& data, std::size_t at) {
    return static_cast<std::uint16_t>(data[at] | data[at + 1] << 8);
}

std::uint32_t Dword(const Bytes& data, std::size_t at) {
    return static_cast<std::uint32_t>(Word(data, at)) |
           static_cast<std::uint32_t>(Word(data, at + 2)) << 16;
}

namespace {

constexpr std::size_t kInfoHeaderSize = 40;

// Bytes in one stored row, rounded up to a multiple of four. 100 pixels of 4 bits need 50 bytes:
// (400 + 31) / 32 = 13 words, so 52.
std::size_t Stride(int width, int bits) {
    return ((width * bits + 31) / 32) * 4;
}

// The leftmost pixel sits in the highest bits. With 4 bits, x = 5 starts at bit 20, which is byte
// 2 with shift 0, the low half. A pixel must not straddle two bytes, which holds for the 1, 4 and
// 8 bits ParseDib admits.
int BitsAt(const Bytes& data, std::size_t rowStart, int x, int bits) {
    std::size_t bit = static_cast<std::size_t>(x) * bits;
    int byte = data[rowStart + bit / 8];
    int shift = 8 - bits - static_cast<int>(bit % 8);
    return (byte >> shift) & ((1 << bits) - 1);
}

}  // namespace

std::optional<Dib> ParseDib(const Bytes& data, std::size_t at, bool withMask, std::string& error) {
    if (at + kInfoHeaderSize > data.size()) {
        error = "truncated information header";
        return std::nullopt;
    }
    Dib dib;
    InfoHeader& h = dib.header;
    h.size = Dword(data, at);
    h.width = static_cast<std::int32_t>(Dword(data, at + 4));
    h.height = static_cast<std::int32_t>(Dword(data, at + 8));
    h.planes = Word(data, at + 12);
    h.bitCount = Word(data, at + 14);
    h.compression = Dword(data, at + 16);
    h.sizeImage = Dword(data, at + 20);
    h.colorsUsed = Dword(data, at + 32);
    h.colorsImportant = Dword(data, at + 36);
    // A negative height would mean rows stored top-down; refusing it lets the loops below assume
    // bottom-up order.
    if (h.size != kInfoHeaderSize || h.width <= 0 || h.height <= 0 ||
        (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8)) {
        error = "unexpected header: size " + std::to_string(h.size) + ", " +
                std::to_string(h.width) + " x " + std::to_string(h.height) + ", " +
                std::to_string(h.bitCount) + " bits";
        return std::nullopt;
    }
    if (withMask && h.height % 2 != 0) {
        error = "icon image height is odd";
        return std::nullopt;
    }
    dib.width = h.width;
    dib.rows = withMask ? h.height / 2 : h.height;
    // Zero colours used stands for the full table, 16 entries at 4 bits.
    std::size_t entries = h.colorsUsed ? h.colorsUsed : (1u << h.bitCount);
    std::size_t paletteAt = at + kInfoHeaderSize;
    std::size_t colourAt = paletteAt + 4 * entries;
    std::size_t stride = Stride(dib.width, h.bitCount);
    std::size_t maskStride = Stride(dib.width, 1);
    std::size_t end = colourAt + stride * dib.rows + (withMask ? maskStride * dib.rows : 0);
    // The loops below index the data unchecked and rely on this test. A 32 x 32 icon of 4 bits
    // needs 40 + 64 + 512 + 128 = 744 bytes from `at`.
    if (entries > 256 || end > data.size()) {
        error = "palette or rows run past the end of the data";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < entries; ++i) {
        std::size_t p = paletteAt + 4 * i;
        // The file stores blue, green, red and a spare byte; Rgb takes red first.
        dib.palette.push_back({data[p + 2], data[p + 1], data[p]});
    }
    dib.index.resize(static_cast<std::size_t>(dib.width) * dib.rows);
    for (int y = 0; y < dib.rows; ++y) {
        std::size_t row = colourAt + stride * (dib.rows - 1 - y);  // stored bottom-up
        for (int x = 0; x < dib.width; ++x) {
            int value = BitsAt(data, row, x, h.bitCount);
            // A table may be shorter than the bit count allows, so this keeps Dib::At inside the
            // palette.
            if (static_cast<std::size_t>(value) >= entries) {
                error = "pixel index outside the palette";
                return std::nullopt;
            }
            dib.index[y * dib.width + x] = static_cast<std::uint8_t>(value);
        }
    }
    if (withMask) {
        // The mask follows the colour rows and has its own, 1-bit stride.
        std::size_t maskAt = colourAt + stride * dib.rows;
        dib.mask.resize(dib.index.size());
        for (int y = 0; y < dib.rows; ++y) {
            std::size_t row = maskAt + maskStride * (dib.rows - 1 - y);
            for (int x = 0; x < dib.width; ++x) {
                dib.mask[y * dib.width + x] = static_cast<std::uint8_t>(BitsAt(data, row, x, 1));
            }
        }
    }
    // Counted from `at`, without any bytes that follow the last row.
    dib.byteSize = end - at;
    return dib;
}

std::optional<BitmapFile> ParseBitmapFile(const Bytes& data, std::string& error) {
    if (data.size() < 14 || data[0] != 'B' || data[1] != 'M') {
        error = "no bitmap file header";
        return std::nullopt;
    }
    BitmapFile file;
    file.fileSize = Dword(data, 2);
    file.pixelOffset = Dword(data, 10);
    auto dib = ParseDib(data, 14, false, error);
    if (!dib) {
        return std::nullopt;
    }
    file.dib = std::move(*dib);
    return file;
}

// The 22 bytes are the 6-byte directory and its first 16-byte entry, the only one read. Type and
// count are stored unjudged for the tests to check.
std::optional<IconFile> ParseIconFile(const Bytes& data, std::string& error) {
    if (data.size() < 22 || Word(data, 0) != 0) {
        error = "no icon directory";
        return std::nullopt;
    }
    IconFile file;
    file.type = Word(data, 2);
    file.count = Word(data, 4);
    file.width = data[6];
    file.height = data[7];
    file.colorCount = data[8];
    file.reserved = data[9];
    file.planesOrHotspotX = Word(data, 10);
    file.bitCountOrHotspotY = Word(data, 12);
    file.bytesInRes = Dword(data, 14);
    file.imageOffset = Dword(data, 18);
    auto dib = ParseDib(data, file.imageOffset, true, error);
    if (!dib) {
        return std::nullopt;
    }
    file.image = std::move(*dib);
    return file;
}

const std::vector<Rgb>& StandardPalette() {
    static const std::vector<Rgb> palette = {
        {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
        {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
        {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
        {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}};
    return palette;
}

Dib LoadBitmapPicture(const std::string& name) {
    std::string error;
    auto file = ParseBitmapFile(ReadBytes(ResPath(name)), error);
    if (!file) {
        // ADD_FAILURE does not stop the test, so callers should check the picture's size before
        // they index it.
        ADD_FAILURE() << name << ": " << error;
        return {};
    }
    return file->dib;
}

IconFile LoadIconPicture(const std::string& name) {
    std::string error;
    auto file = ParseIconFile(ReadBytes(ResPath(name)), error);
    if (!file) {
        ADD_FAILURE() << name << ": " << error;
        return {};
    }
    return *file;
}

}  // namespace restest
