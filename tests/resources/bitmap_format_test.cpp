// The bitmap files in res/ against their format: size, depth, palette, no compression, bottom-up.
#include <gtest/gtest.h>

#include <set>

#include "resource_files.h"

namespace restest {
namespace {

struct BitmapFormat {
    const char* file;
    int width;
    int height;
    int bits;
    bool standardPalette;  // the 16 standard colours, else a palette of its own
};

const BitmapFormat kBitmaps[] = {
    {"tile.bmp", 32, 32, 8, false},   {"check.bmp", 32, 32, 8, false},
    {"cross.bmp", 32, 32, 8, false},  {"logo.bmp", 400, 100, 8, false},
    {"banner.bmp", 100, 30, 4, true},
};

// GoogleTest calls this to show the case in its messages, in place of the struct's raw bytes.
void PrintTo(const BitmapFormat& p, std::ostream* os) {
    *os << p.file;
}

class BitmapFileFormat : public testing::TestWithParam<BitmapFormat> {};

TEST_P(BitmapFileFormat, HeadersSizesAndPaletteAreExact) {
    const BitmapFormat& want = GetParam();
    Bytes data = ReadBytes(ResPath(want.file));
    std::string error;
    auto file = ParseBitmapFile(data, error);
    // Stops the test on a parse failure, as the checks below read through file.
    ASSERT_TRUE(file) << error;
    const InfoHeader& h = file->dib.header;

    std::size_t entries = std::size_t{1} << want.bits;
    // Rows are padded to whole 32-bit units: 100 pixels of 4 bits are 400 bits, which take 13
    // units or 52 bytes.
    std::size_t stride = ((want.width * want.bits + 31) / 32) * 4;
    EXPECT_EQ(file->fileSize, data.size());
    // The rows follow the 14-byte file header, the 40-byte info header and 4 bytes per palette
    // entry: offset 118 at 4 bits, 1078 at 8.
    EXPECT_EQ(file->pixelOffset, 14 + 40 + 4 * entries);
    EXPECT_EQ(h.size, 40u);
    EXPECT_EQ(h.width, want.width);
    EXPECT_EQ(h.height, want.height) << "a positive height: rows stored bottom-up";
    EXPECT_EQ(h.planes, 1);
    EXPECT_EQ(h.bitCount, want.bits);
    EXPECT_EQ(h.compression, 0u) << "BI_RGB";
    EXPECT_EQ(h.sizeImage, stride * want.height);
    EXPECT_EQ(h.colorsUsed, entries);
    EXPECT_EQ(file->dib.palette.size(), entries);
    // byteSize leaves out the file header, hence the 14.
    EXPECT_EQ(14 + file->dib.byteSize, data.size()) << "nothing after the rows";

    if (want.standardPalette) {
        EXPECT_EQ(file->dib.palette, StandardPalette());
    } else {
        // A palette of its own: the colours the picture needs, each stored once.
        std::set<std::uint8_t> used(file->dib.index.begin(), file->dib.index.end());
        // Colours of the entries that pixels use; two such entries of one colour make this set
        // smaller than used.
        std::set<Rgb> distinct;
        for (std::uint8_t i : used) {
            distinct.insert(file->dib.palette[i]);
        }
        EXPECT_EQ(distinct.size(), used.size()) << "a colour is stored twice";
        EXPECT_GT(used.size(), 16u);
    }
}

INSTANTIATE_TEST_SUITE_P(Res, BitmapFileFormat, testing::ValuesIn(kBitmaps), [](const auto& info) {
    std::string name = info.param.file;
    // Test names may hold only letters, digits and underscores, so the extension goes: tile.bmp
    // becomes tile.
    return name.substr(0, name.find('.'));
});

}  // namespace
}  // namespace restest
