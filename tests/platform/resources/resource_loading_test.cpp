// LoadBitmapA, LoadIconA and LoadCursorA on resources registered in memory: the program's module
// only, numbers only, icon images with their masks and the cursor's hotspot, and malformed files
// refused.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../address_space_limit.h"
#include "../gdi/dib_builder.h"
#include "core/handle_table.h"
#include "icon_builder.h"
#include "win/gdi.h"
#include "win/kernel.h"
#include "win/resources.h"
#include "winplat/icon_image.h"
#include "winplat/module_resources.h"

namespace resources_test {
namespace {

using winplat::ProgramModule;
using winplat::ResourceType;

IconPicture Plain(int size, std::uint32_t index) {
    return {size, size, gdi_test::StandardPalette16(),
            std::vector<std::vector<std::uint32_t>>(size, std::vector<std::uint32_t>(size, index)),
            std::vector<std::string>(size, std::string(size, '.'))};
}

// A 4 x 2 picture: a black row over a row of blue, with the right half transparent.
IconPicture SmallPicture() {
    return {
        4, 2, gdi_test::StandardPalette16(), {{0, 0, 0, 0}, {12, 12, 12, 12}}, {"..xx", "..xx"}};
}

// Resources live as long as the program; the tests register theirs once, under numbers of their
// own.
class ResourceLoading : public ::testing::Test {
  protected:
    static constexpr int kLargeSide = 2000;

    static void SetUpTestSuite() {
        static const auto bitmap =
            gdi_test::BuildDib(2, 2, 8, {0xFF0000, 0x00FF00}, {{0, 1}, {1, 1}});
        static const auto icon = BuildIconFile(SmallPicture());
        static const auto cursor = BuildCursorFile(SmallPicture(), 1, 1);
        static const auto broken = std::vector<std::uint8_t>(icon.begin(), icon.end() - 1);
        static const auto sizes = BuildIconFile({Plain(16, 9), Plain(48, 12)});
        // Half a megabyte of one-bit rows that become 16 MB of screen pixels.
        static const auto large =
            gdi_test::BuildDib(kLargeSide, kLargeSide, 1, {0x000000, 0xFFFFFF},
                               std::vector<std::vector<std::uint32_t>>(
                                   kLargeSide, std::vector<std::uint32_t>(kLargeSide, 1)));
        static const winplat::EmbeddedResource table[] = {
            {ResourceType::Bitmap, 7000, bitmap.data(), bitmap.size()},
            {ResourceType::Bitmap, 7001, bitmap.data(), 30},
            {ResourceType::IconGroup, 7002, icon.data(), icon.size()},
            {ResourceType::CursorGroup, 7003, cursor.data(), cursor.size()},
            {ResourceType::IconGroup, 7004, broken.data(), broken.size()},
            {ResourceType::IconGroup, 7005, cursor.data(), cursor.size()},
            {ResourceType::IconGroup, 7006, icon.data(), icon.size()},
            {ResourceType::IconSizes, 7006, sizes.data(), sizes.size()},
            {ResourceType::IconGroup, 7007, icon.data(), icon.size()},
            {ResourceType::IconSizes, 7007, broken.data(), broken.size()},
            {ResourceType::Bitmap, 7008, large.data(), large.size()},
        };
        ASSERT_TRUE(winplat::RegisterEmbeddedResources(table, std::size(table)));
    }
};

TEST_F(ResourceLoading, BitmapsBecomeNewScreenBitmapsWithTheirPixels) {
    HBITMAP first = LoadBitmapA(ProgramModule(), MAKEINTRESOURCEA(7000));
    HBITMAP second = LoadBitmapA(ProgramModule(), MAKEINTRESOURCE(7000));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, first);
    EXPECT_EQ(GetPixel(memory, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(memory, 1, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(memory, 0, 1), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(memory, 2, 0), CLR_INVALID);
    SelectObject(memory, old);
    DeleteDC(memory);
    EXPECT_TRUE(DeleteObject(first));
    EXPECT_TRUE(DeleteObject(second));
}

TEST_F(ResourceLoading, OnlyTheProgramsModuleAndOnlyKnownNumbers) {
    EXPECT_NE(ProgramModule(), nullptr);
    EXPECT_EQ(ProgramModule(), ProgramModule());
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(7000)), nullptr);
    EXPECT_EQ(LoadBitmapA(reinterpret_cast<HINSTANCE>(0x4440), MAKEINTRESOURCEA(7000)), nullptr);
    EXPECT_EQ(LoadBitmapA(ProgramModule(), "TILE"), nullptr);
    EXPECT_EQ(LoadBitmapA(ProgramModule(), MAKEINTRESOURCEA(7999)), nullptr);
    EXPECT_EQ(LoadBitmapA(ProgramModule(), MAKEINTRESOURCEA(7001)), nullptr);  // truncated
    EXPECT_EQ(LoadBitmapA(ProgramModule(), MAKEINTRESOURCEA(7002)), nullptr);  // an icon
    EXPECT_EQ(LoadIconA(ProgramModule(), MAKEINTRESOURCEA(7000)), nullptr);    // a bitmap
    EXPECT_EQ(LoadIconA(ProgramModule(), MAKEINTRESOURCEA(7003)), nullptr);    // a cursor
    EXPECT_EQ(LoadCursorA(ProgramModule(), MAKEINTRESOURCEA(7002)), nullptr);  // an icon
    EXPECT_EQ(LoadIconA(ProgramModule(), MAKEINTRESOURCEA(7004)), nullptr);    // truncated
    EXPECT_EQ(LoadIconA(ProgramModule(), MAKEINTRESOURCEA(7005)), nullptr);    // cursor file
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(7002)), nullptr);
}

TEST_F(ResourceLoading, IconsAreSharedAndCarryTheirPictureWithTransparency) {
    HICON icon = LoadIconA(ProgramModule(), MAKEINTRESOURCEA(7002));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIconA(ProgramModule(), MAKEINTRESOURCEA(7002)), icon);
    const winplat::IconImage* image = winplat::IconImageOf(icon);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->hotspot.x, 2);
    EXPECT_EQ(image->hotspot.y, 1);
    const std::vector<std::uint32_t> expected = {0xFF000000, 0xFF000000, 0, 0,
                                                 0xFF0000FF, 0xFF0000FF, 0, 0};
    EXPECT_EQ(image->argb, expected);
}

TEST_F(ResourceLoading, CursorsKeepTheirHotspot) {
    HCURSOR cursor = LoadCursorA(ProgramModule(), MAKEINTRESOURCEA(7003));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(LoadCursorA(ProgramModule(), MAKEINTRESOURCEA(7003)), cursor);
    const winplat::IconImage* image = winplat::IconImageOf(cursor);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->hotspot.x, 1);
    EXPECT_EQ(image->hotspot.y, 1);
    EXPECT_EQ(image->argb[0], 0xFF000000u);
}

// The sizes for the window system come from the icon's sizes file in its order; without one, or
// with one that cannot be read, they are the icon's one image. The icon itself stays the image of
// its own file.
TEST_F(ResourceLoading, IconSizesComeFromTheSizesFileElseTheIconItself) {
    struct Case {
        int id;
        std::vector<int> widths;
        std::uint32_t firstPixel;
    };
    for (const Case& c : {Case{7006, {16, 48}, 0xFFFF0000u}, Case{7002, {4}, 0xFF000000u},
                          Case{7007, {4}, 0xFF000000u}}) {
        HICON icon = LoadIconA(ProgramModule(), MAKEINTRESOURCEA(c.id));
        ASSERT_NE(icon, nullptr) << c.id;
        EXPECT_EQ(winplat::IconImageOf(icon)->width, 4) << c.id;
        std::vector<int> widths;
        for (const winplat::IconImage* image : winplat::IconSizesOf(icon)) {
            widths.push_back(image->width);
        }
        EXPECT_EQ(widths, c.widths) << c.id;
        EXPECT_EQ(winplat::IconSizesOf(icon)[0]->argb[0], c.firstPixel) << c.id;
    }
    // A cursor has no sizes of its own for a window's icon.
    EXPECT_TRUE(winplat::IconSizesOf(LoadCursorA(ProgramModule(), MAKEINTRESOURCEA(7003))).empty());
}

TEST_F(ResourceLoading, OtherHandlesHaveNoIconImage) {
    EXPECT_EQ(winplat::IconImageOf(nullptr), nullptr);
    EXPECT_EQ(winplat::IconImageOf(reinterpret_cast<HICON>(GetStockObject(WHITE_BRUSH))), nullptr);
    EXPECT_TRUE(winplat::IconSizesOf(nullptr).empty());
}

// Without the memory for a bitmap's pixels, the calls that make one fail as the platform's do,
// null with ERROR_NOT_ENOUGH_MEMORY, and leave no handle behind.
TEST_F(ResourceLoading, BitmapsWithNoMemoryForTheirPixelsAreNotMade) {
#ifdef DUBLOREX_SANITIZER_MAPS
    GTEST_SKIP() << "a sanitizer's runtime needs mappings of its own";
#endif
    HBITMAP loaded = LoadBitmapA(ProgramModule(), MAKEINTRESOURCEA(7008));
    ASSERT_NE(loaded, nullptr);
    struct Making {
        const char* call;
        HGDIOBJ (*make)(HBITMAP loaded);
        winplat::ObjectKind kind;
    };
    const Making makings[] = {
        {"LoadBitmapA",
         [](HBITMAP) -> HGDIOBJ { return LoadBitmapA(ProgramModule(), MAKEINTRESOURCEA(7008)); },
         winplat::ObjectKind::Bitmap},
        {"CreatePatternBrush", [](HBITMAP loaded) -> HGDIOBJ { return CreatePatternBrush(loaded); },
         winplat::ObjectKind::Brush},
    };
    for (const Making& making : makings) {
        SCOPED_TRACE(making.call);
        std::size_t before = winplat::Handles().Count(making.kind);
        platform_test::TightAddressSpace tight;
        ASSERT_TRUE(tight.Holds());
        SetLastError(ERROR_SUCCESS);
        HGDIOBJ made = making.make(loaded);
        DWORD error = GetLastError();
        tight.Lift();

        EXPECT_EQ(made, nullptr);
        EXPECT_EQ(error, static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
        EXPECT_EQ(winplat::Handles().Count(making.kind), before);
    }
    EXPECT_TRUE(DeleteObject(loaded));
}

}  // namespace
}  // namespace resources_test
