// Device-independent bitmaps turned into screen pixels: depths, palettes, orientation, row padding,
// and the refusal of malformed or truncated bitmaps without reading past their end.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <vector>

#include "dib_builder.h"
#include "gdi/bitmap_store.h"
#include "gdi/dib_reader.h"
#include "win/gdi.h"

namespace gdi_test {
namespace {

using winplat::gdi::ReadPackedDib;

// Reads from a buffer of exactly the bitmap's size, so that a read past the end is a heap overflow
// that the sanitizer builds report.
std::unique_ptr<winplat::Surface> Read(const std::vector<std::uint8_t>& bytes) {
    auto exact = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), exact.get());
    return ReadPackedDib(exact.get(), bytes.size());
}

// Needs at least one row, since the width is compared with rows[0]. The size checks come first
// because the loop indexes `rows` by the surface's own size; a failed ASSERT leaves this helper
// but not the calling test.
void ExpectPixels(const winplat::Surface& surface,
                  const std::vector<std::vector<std::uint32_t>>& rows) {
    ASSERT_EQ(surface.Height(), static_cast<int>(rows.size()));
    ASSERT_EQ(surface.Width(), static_cast<int>(rows[0].size()));
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            EXPECT_EQ(surface.Pixel(x, y), rows[y][x]) << "at " << x << "," << y;
        }
    }
}

TEST(Dib, FourBitsWithTheStandardPaletteBottomUp) {
    // Width 5: rows of 3 bytes padded to 4.
    const std::vector<std::vector<std::uint32_t>> indices = {
        {0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {10, 11, 12, 13, 14}, {15, 15, 0, 15, 9}};
    auto surface = Read(BuildDib(5, 4, 4, StandardPalette16(), indices));
    ASSERT_TRUE(surface);
    const auto p = StandardPalette16();
    ExpectPixels(*surface, {{p[0], p[1], p[2], p[3], p[4]},
                            {p[5], p[6], p[7], p[8], p[9]},
                            {p[10], p[11], p[12], p[13], p[14]},
                            {p[15], p[15], p[0], p[15], p[9]}});
}

TEST(Dib, EightBitsWithAPaletteOfItsOwnInBothOrientations) {
    std::vector<std::uint32_t> palette(256);
    for (int i = 0; i < 256; ++i) {
        // The product is formed before the halving, so i = 128 gives 0x4040 + 2 and the entry
        // 0xCC4042. The sum stays below 0x10000, which keeps red at 0xCC while green and blue
        // vary, so swapped channels would show.
        palette[i] = 0xCC0000 + i * 0x000101 / 2 + (i % 3);
    }
    const std::vector<std::vector<std::uint32_t>> indices = {{255, 0, 7}, {1, 128, 254}};
    // BuildDib reorders the stored rows by the sign of the height, so both passes must read back
    // as the same picture.
    for (int height : {2, -2}) {
        SCOPED_TRACE(height);
        auto surface = Read(BuildDib(3, height, 8, palette, indices));
        ASSERT_TRUE(surface);
        ExpectPixels(*surface, {{palette[255], palette[0], palette[7]},
                                {palette[1], palette[128], palette[254]}});
    }
}

TEST(Dib, TheTopRowOfABottomUpBitmapIsStoredLast) {
    auto bytes = BuildDib(1, 2, 8, {0x000000, 0xFFFFFF}, {{1}, {0}});
    // Stored rows: first the bottom one (index 0), then the top one (index 1).
    EXPECT_EQ(bytes[40 + 8], 0);
    // The pixels start at 48, after the 40-byte header and two 4-byte palette entries. One 8-bit
    // pixel is padded to a 4-byte row, so the second stored row starts at 52.
    EXPECT_EQ(bytes[40 + 8 + 4], 1);
    auto surface = Read(bytes);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->Pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(surface->Pixel(0, 1), 0x000000u);
}

TEST(Dib, OneBitAndDirectColourDepths) {
    // Ten pixels run into a second byte: the row is stored as 0x9A, 0x40 and two bytes of padding.
    auto mono = Read(BuildDib(10, 1, 1, {0x112233, 0xAABBCC}, {{1, 0, 0, 1, 1, 0, 1, 0, 0, 1}}));
    ASSERT_TRUE(mono);
    ExpectPixels(*mono, {{0xAABBCC, 0x112233, 0x112233, 0xAABBCC, 0xAABBCC, 0x112233, 0xAABBCC,
                          0x112233, 0x112233, 0xAABBCC}});
    // Three pixels take 9 bytes and are padded to 12. The height of -1 takes the top-down path
    // with a single row.
    auto direct = Read(BuildDib(3, -1, 24, {}, {{0x123456, 0xFFFFFF, 0x00FF00}}));
    ASSERT_TRUE(direct);
    ExpectPixels(*direct, {{0x123456, 0xFFFFFF, 0x00FF00}});
    auto quad = Read(BuildDib(2, 1, 32, {}, {{0xFEDCBA, 0x010203}}));
    ASSERT_TRUE(quad);
    ExpectPixels(*quad, {{0xFEDCBA, 0x010203}});
}

TEST(Dib, AnIndexPastAShortPaletteShowsBlack) {
    // Index 1 is the last entry of this palette, 2 is the first past it and 255 the largest an
    // 8-bit pixel can hold.
    auto surface = Read(BuildDib(3, 1, 8, {0xFFFFFF, 0x00FF00}, {{1, 2, 255}}));
    ASSERT_TRUE(surface);
    ExpectPixels(*surface, {{0x00FF00, 0x000000, 0x000000}});
}

TEST(Dib, EveryTruncationIsRefused) {
    const auto whole =
        BuildDib(7, 3, 4, StandardPalette16(),
                 std::vector<std::vector<std::uint32_t>>(3, std::vector<std::uint32_t>(7, 9)));
    ASSERT_TRUE(Read(whole));
    // The whole bitmap has 40 + 64 + 3 * 4 = 116 bytes. Seven 4-bit pixels reach into the fourth
    // byte of a row, so even the longest cut, 115 bytes, loses part of a pixel and not mere
    // padding.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(Read(std::vector<std::uint8_t>(whole.begin(), whole.begin() + length)))
            << "length " << length;
    }
    EXPECT_FALSE(ReadPackedDib(nullptr, 100));
}

// One header field to overwrite in an otherwise well-formed bitmap; `offset` counts from the start
// of the header.
struct Corruption {
    const char* what;
    std::size_t offset;
    int bytes;  // 2 or 4
    std::uint32_t value;
};

// GoogleTest finds this by argument-dependent lookup and prints the description instead of the raw
// bytes of the struct.
void PrintTo(const Corruption& c, std::ostream* out) {
    *out << c.what;
}

class MalformedDib : public ::testing::TestWithParam<Corruption> {};

TEST_P(MalformedDib, IsRefused) {
    auto bytes =
        BuildDib(4, 4, 8, std::vector<std::uint32_t>(256, 0x808080),
                 std::vector<std::vector<std::uint32_t>>(4, std::vector<std::uint32_t>(4, 1)));
    const Corruption& c = GetParam();
    // The width matters: a 4-byte write at offset 12 would also overwrite the bit depth at 14.
    if (c.bytes == 2) {
        Put16(bytes, c.offset, static_cast<std::uint16_t>(c.value));
    } else {
        Put32(bytes, c.offset, c.value);
    }
    EXPECT_FALSE(Read(bytes));
}

// The size cases aim at arithmetic: 0x80000000 has no positive counterpart in 32 bits, and
// 0x7FFFFFFF overflows a 32-bit product. The palette case asks for 257 entries where 8 bits can
// address 256.
INSTANTIATE_TEST_SUITE_P(
    Headers, MalformedDib,
    ::testing::Values(
        Corruption{"core header size", 0, 4, 12},
        Corruption{"header larger than the data", 0, 4, 0x10000},
        Corruption{"odd header size", 0, 4, 41}, Corruption{"zero width", 4, 4, 0},
        Corruption{"negative width", 4, 4, static_cast<std::uint32_t>(-4)},
        Corruption{"zero height", 8, 4, 0}, Corruption{"most negative height", 8, 4, 0x80000000u},
        Corruption{"huge width", 4, 4, 0x7FFFFFFF}, Corruption{"huge height", 8, 4, 0x7FFFFFFF},
        Corruption{"two planes", 12, 2, 2}, Corruption{"16 bits", 14, 2, 16},
        Corruption{"zero bits", 14, 2, 0}, Corruption{"run-length compressed", 16, 4, 1},
        Corruption{"bit fields", 16, 4, 3},
        Corruption{"palette larger than the depth", 32, 4, 257}),
    [](const ::testing::TestParamInfo<Corruption>& info) {
        // Test names may hold letters, digits and underscores, so "16 bits" becomes "16_bits".
        // Descriptions must stay distinct after this replacement, since GoogleTest needs unique
        // names.
        std::string name = info.param.what;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

TEST(Dib, MakesScreenBitmapsOrNothing) {
    auto bytes = BuildDib(2, 2, 24, {}, {{1, 2}, {3, 4}});
    HBITMAP bitmap = winplat::gdi::CreateBitmapFromPackedDib(bytes.data(), bytes.size());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(DeleteObject(bitmap));
    // 39 is one byte short of the 40-byte header.
    EXPECT_EQ(winplat::gdi::CreateBitmapFromPackedDib(bytes.data(), 39), nullptr);
}

}  // namespace
}  // namespace gdi_test
