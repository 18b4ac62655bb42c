// The resources embedded from the program's resource script: every number it names loads, with the
// same pixels as the files in res/.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "win/gdi.h"
#include "win/resources.h"
#include "winplat/icon_image.h"
#include "winplat/module_resources.h"

namespace resources_test {
namespace {

// A pixel of a bitmap file, from the top-left.
struct Sample {
    int x;
    int y;
    COLORREF color;
};

// What each file in res/ holds, read from its bytes apart from the layer: a few pixels that tell
// the rows' order and the colours' channels apart, and the FNV-1a digest of every pixel's
// COLORREF (its four bytes, least significant first), row by row from the top.
struct BitmapCase {
    int id;
    const char* file;
    int width;
    int height;
    std::vector<Sample> samples;
    std::uint64_t digest;
};

// GoogleTest prints a parameter through this operator, so a failing case is reported by its file
// name instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const BitmapCase& c) {
    return out << c.file;
}

std::uint64_t Digest(HDC memory, int width, int height) {
    std::uint64_t digest = 0xCBF29CE484222325;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF color = GetPixel(memory, x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                digest = (digest ^ ((color >> shift) & 0xFF)) * 0x100000001B3;
            }
        }
    }
    return digest;
}

class EmbeddedBitmap : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(EmbeddedBitmap, LoadsWithThePixelsOfItsFile) {
    const BitmapCase& c = GetParam();
    HBITMAP bitmap = LoadBitmapA(winplat::ProgramModule(), MAKEINTRESOURCEA(c.id));
    ASSERT_NE(bitmap, nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    for (const Sample& sample : c.samples) {
        EXPECT_EQ(GetPixel(memory, sample.x, sample.y), sample.color)
            << "at " << sample.x << ", " << sample.y;
    }
    EXPECT_EQ(Digest(memory, c.width, c.height), c.digest);
    EXPECT_EQ(GetPixel(memory, c.width, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(memory, 0, c.height), CLR_INVALID);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

INSTANTIATE_TEST_SUITE_P(
    Script, EmbeddedBitmap,
    ::testing::Values(
        BitmapCase{200,
                   "tile.bmp",
                   32,
                   32,
                   {{0, 0, 0xE6D7D4}, {8, 0, 0xE2D2CE}, {0, 31, 0xE7D8D5}},
                   0x008E556DF86AF6BB},
        BitmapCase{201,
                   "check.bmp",
                   32,
                   32,
                   {{0, 0, 0xFCFEFC}, {27, 6, 0x2AC132}, {11, 30, 0xDDF1DD}},
                   0x5E7CCD9B85327155},
        BitmapCase{202,
                   "cross.bmp",
                   32,
                   32,
                   {{0, 0, 0xFCFEFC}, {16, 24, 0x1820DC}, {11, 30, 0xD0D3F3}},
                   0x25E01351F18A1319},
        BitmapCase{203,
                   "logo.bmp",
                   400,
                   100,
                   {{0, 0, 0xFFFFFF}, {152, 5, 0xFDFCFF}, {121, 99, 0xFDFCFF}},
                   0xA5F81977D6CD1ACE},
        BitmapCase{204,
                   "banner.bmp",
                   100,
                   30,
                   {{0, 0, 0xFFFFFF}, {88, 2, 0xFFFF00}, {0, 10, 0xFF0000}, {0, 29, 0x0000FF}},
                   0x7434C7A18060BECF}));

TEST(EmbeddedIcons, TheIconAndTheCursorLoadAt32PixelsWithTransparency) {
    HICON icon = LoadIconA(winplat::ProgramModule(), MAKEINTRESOURCEA(100));
    HCURSOR cursor = LoadCursorA(winplat::ProgramModule(), MAKEINTRESOURCEA(101));
    for (HICON handle : {icon, cursor}) {
        const winplat::IconImage* image = winplat::IconImageOf(handle);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, 32);
        EXPECT_EQ(image->height, 32);
        int transparent = 0;
        for (std::uint32_t pixel : image->argb) {
            // The top byte of an argb value is its alpha. The two bounds below ask for some
            // transparent pixels but fewer than all 1024, so an ignored mask and a fully set one
            // both fail.
            transparent += (pixel >> 24) == 0;
        }
        EXPECT_GT(transparent, 0);
        EXPECT_LT(transparent, 32 * 32);
    }
    // The cursor's tip is its hotspot, in the top-left pixel, and it is drawn.
    const winplat::IconImage* arrow = winplat::IconImageOf(cursor);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->hotspot.x, 0);
    EXPECT_EQ(arrow->hotspot.y, 0);
    EXPECT_EQ(arrow->argb[0] >> 24, 0xFFu);
}

// The Linux program's window icon: the sizes file beside the script's icon, 16 to 64 pixels, each
// with transparency; the script's own 32 x 32 image stays the icon's image.
TEST(EmbeddedIcons, TheWindowIconComesAtItsFourSizes) {
    HICON icon = LoadIconA(winplat::ProgramModule(), MAKEINTRESOURCEA(100));
    std::vector<const winplat::IconImage*> sizes = winplat::IconSizesOf(icon);
    // A fatal check, since the loop uses each position in this list to index the four expected
    // sizes.
    ASSERT_EQ(sizes.size(), 4u);
    const int expected[] = {16, 32, 48, 64};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(sizes[i]->width, expected[i]);
        EXPECT_EQ(sizes[i]->height, expected[i]);
        int transparent = 0;
        for (std::uint32_t pixel : sizes[i]->argb) {
            transparent += (pixel >> 24) == 0;
        }
        EXPECT_GT(transparent, 0) << expected[i];
        // Less than half of the square may be transparent: under 128 of 256 pixels at size 16,
        // under 2048 of 4096 at size 64.
        EXPECT_LT(transparent, expected[i] * expected[i] / 2) << expected[i];
    }
    // This compares addresses: the 32-pixel entry of the sizes file is a separate image from the
    // one the icon itself holds, although both are 32 x 32.
    EXPECT_NE(winplat::IconImageOf(icon), sizes[1]);
}

}  // namespace
}  // namespace resources_test
