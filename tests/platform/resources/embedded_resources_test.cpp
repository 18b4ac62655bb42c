// The resources embedded from the program's resource script: every number it names loads, with the
// same pixels as the files in res/.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <vector>

#include "core/surface.h"
#include "gdi/dib_reader.h"
#include "win/gdi.h"
#include "win/resources.h"
#include "winplat/icon_image.h"
#include "winplat/module_resources.h"

namespace resources_test {
namespace {

// A file that cannot be opened gives an empty vector rather than an error, so the caller has to
// check the size before using the bytes.
std::vector<std::uint8_t> FileBytes(const char* name) {
    std::ifstream in(std::string(DUBLOREX_RES_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct BitmapCase {
    int id;
    const char* file;
    int width;
    int height;
};

// GoogleTest prints a parameter through this operator, so a failing case is reported by its file
// name instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const BitmapCase& c) {
    return out << c.file;
}

class EmbeddedBitmap : public ::testing::TestWithParam<BitmapCase> {};

// Takes the same picture by two routes, the loaded resource read back through GDI and the file
// decoded directly, and compares them pixel by pixel. The listed width and height are checked
// against the file first, so the loops stay within the decoded picture.
TEST_P(EmbeddedBitmap, LoadsWithThePixelsOfItsFile) {
    const BitmapCase& c = GetParam();
    HBITMAP bitmap = LoadBitmapA(winplat::ProgramModule(), MAKEINTRESOURCEA(c.id));
    ASSERT_NE(bitmap, nullptr);
    const auto file = FileBytes(c.file);
    ASSERT_GT(file.size(), 14u);
    // A .bmp file begins with a 14-byte file header that a bitmap resource does not have. The
    // packed DIB follows it, hence the offset and the size check above.
    auto expected = winplat::gdi::ReadPackedDib(file.data() + 14, file.size() - 14);
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected->Width(), c.width);
    ASSERT_EQ(expected->Height(), c.height);

    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    int differences = 0;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            // Mismatches are summed so that a wrong picture gives one failure with a count, not up
            // to 40000 of them for the 400 x 100 logo. GetPixel returns a COLORREF, with red in
            // the low byte, so the expected pixel is converted before comparing.
            differences += GetPixel(memory, x, y) != winplat::ColorFromPixel(expected->Pixel(x, y));
        }
    }
    EXPECT_EQ(differences, 0);
    // One step past the right and bottom edges must be outside the bitmap, which shows that it is
    // no larger than the file's picture.
    EXPECT_EQ(GetPixel(memory, c.width, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(memory, 0, c.height), CLR_INVALID);
    // The bitmap has to be out of the device context before it is deleted, so the old object goes
    // back in first.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

INSTANTIATE_TEST_SUITE_P(Script, EmbeddedBitmap,
                         ::testing::Values(BitmapCase{200, "tile.bmp", 32, 32},
                                           BitmapCase{201, "check.bmp", 32, 32},
                                           BitmapCase{202, "cross.bmp", 32, 32},
                                           BitmapCase{203, "logo.bmp", 400, 100},
                                           BitmapCase{204, "banner.bmp", 100, 30}));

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
