// Readers for the files in res/: bitmap files, icon and cursor files, as the tests see them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace restest {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    auto operator<=>(const Rgb&) const = default;
};

// The path of a file in res/.
std::filesystem::path ResPath(const std::string& name);
Bytes ReadBytes(const std::filesystem::path& path);

std::uint16_t Word(const Bytes& data, std::size_t at);
std::uint32_t Dword(const Bytes& data, std::size_t at);

// The 40-byte BITMAPINFOHEADER fields, read as stored.
struct InfoHeader {
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::uint32_t colorsUsed = 0;
    std::uint32_t colorsImportant = 0;
};

// A packed device-independent bitmap: header, colour table, and the pixels' colour indices
// top-down (already turned from the stored bottom-up order). For icon and cursor images the
// header's height counts the mask too; `rows` is then half of it and `mask` holds the AND bits.
struct Dib {
    InfoHeader header;
    std::vector<Rgb> palette;
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> index;
    std::vector<std::uint8_t> mask;  // 1 = transparent; empty for plain bitmaps
    std::size_t byteSize = 0;        // header + palette + rows (+ mask)

    Rgb At(int x, int y) const { return palette[index[y * width + x]]; }
    bool Transparent(int x, int y) const { return mask[y * width + x] != 0; }
};

// Parses the packed bitmap at `at`; `withMask` for icon and cursor images. Null with a reason in
// `error` when the data is malformed or truncated.
std::optional<Dib> ParseDib(const Bytes& data, std::size_t at, bool withMask, std::string& error);

// A .bmp file: the 14-byte file header, then the packed bitmap.
struct BitmapFile {
    std::uint32_t fileSize = 0;
    std::uint32_t pixelOffset = 0;
    Dib dib;
};
std::optional<BitmapFile> ParseBitmapFile(const Bytes& data, std::string& error);

// A .ico or .cur file with one image.
struct IconFile {
    std::uint16_t type = 0;  // 1 icon, 2 cursor
    std::uint16_t count = 0;
    std::uint8_t width = 0, height = 0, colorCount = 0, reserved = 0;
    std::uint16_t planesOrHotspotX = 0, bitCountOrHotspotY = 0;
    std::uint32_t bytesInRes = 0, imageOffset = 0;
    Dib image;
};
std::optional<IconFile> ParseIconFile(const Bytes& data, std::string& error);

// The standard 16-colour palette, in index order.
const std::vector<Rgb>& StandardPalette();

// Whole pictures loaded from res/, failing the current test when a file cannot be parsed.
Dib LoadBitmapPicture(const std::string& name);
IconFile LoadIconPicture(const std::string& name);

}  // namespace restest
