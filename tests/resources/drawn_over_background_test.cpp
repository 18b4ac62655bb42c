// The pictures as the window draws them, through the layer: the tile as a pattern over the client
// area, then the logo, check mark and cross combined into it with SRCAND, and the banner copied.
// Where a SRCAND picture is white the background stays exactly as it was; where it is near-white
// only the two lowest bits of a component may change.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <windows.h>
#include "core/surface.h"
#include "winplat/module_resources.h"
#include "winplat/surface_dc.h"

namespace restest {
namespace {

constexpr int kClientWidth = 494, kClientHeight = 375;

// A picture's pixels, read back through a memory context.
std::vector<COLORREF> BitmapPixels(HBITMAP bitmap, int width, int height) {
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(GetPixel(memory, x, y));
        }
    }
    SelectObject(memory, old);
    DeleteDC(memory);
    return pixels;
}

class DrawnOverBackground : public testing::Test {
  protected:
    void SetUp() override {
        auto surface = std::make_shared<winplat::Surface>(kClientWidth, kClientHeight);
        dc =
            winplat::CreateSurfaceDC(surface, POINT{0, 0}, RECT{0, 0, kClientWidth, kClientHeight});
        HBITMAP tile = Load(200);
        ASSERT_NE(tile, nullptr);
        tilePixels = BitmapPixels(tile, 32, 32);
        HBRUSH brush = CreatePatternBrush(tile);
        HGDIOBJ old = SelectObject(dc, brush);
        PatBlt(dc, 0, 0, kClientWidth, kClientHeight, PATCOPY);
        SelectObject(dc, old);
        DeleteObject(brush);
        DeleteObject(tile);
        for (int y = 0; y < kClientHeight; ++y) {
            for (int x = 0; x < kClientWidth; ++x) {
                background.push_back(GetPixel(dc, x, y));
            }
        }
    }
    void TearDown() override { DeleteDC(dc); }

    static HBITMAP Load(int number) {
        return LoadBitmapA(winplat::ProgramModule(), MAKEINTRESOURCEA(number));
    }

    // Draws bitmap `number` (width x height) at (left, top) with `rop`; returns its pixels.
    std::vector<COLORREF> Draw(int number, int left, int top, int width, int height, DWORD rop) {
        HBITMAP bitmap = Load(number);
        EXPECT_NE(bitmap, nullptr) << number;
        std::vector<COLORREF> pixels = BitmapPixels(bitmap, width, height);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(dc, left, top, width, height, memory, 0, 0, rop);
        SelectObject(memory, old);
        DeleteDC(memory);
        DeleteObject(bitmap);
        return pixels;
    }

    COLORREF Before(int x, int y) const { return background[y * kClientWidth + x]; }

    HDC dc = nullptr;
    std::vector<COLORREF> tilePixels;
    std::vector<COLORREF> background;
};

TEST_F(DrawnOverBackground, TileRepeatsFromTheClientOrigin) {
    for (int y = 0; y < kClientHeight; ++y) {
        for (int x = 0; x < kClientWidth; ++x) {
            ASSERT_EQ(Before(x, y), tilePixels[(y % 32) * 32 + x % 32]) << x << "," << y;
        }
    }
}

struct SrcandCase {
    const char* name;
    int number, left, top, width, height;
    COLORREF surround;
};

void PrintTo(const SrcandCase& c, std::ostream* os) {
    *os << c.name;
}

class SrcandPictureOverTile : public DrawnOverBackground,
                              public testing::WithParamInterface<SrcandCase> {};

// Every pixel outside the picture's rectangle is untouched; inside, where the picture has its
// surround colour, the background changes at most in the two lowest bits of a component (not at
// all under white); elsewhere the figure darkens it. The figure shows: some pixels do change.
TEST_P(SrcandPictureOverTile, BackgroundShowsThroughTheSurround) {
    const SrcandCase& c = GetParam();
    std::vector<COLORREF> picture = Draw(c.number, c.left, c.top, c.width, c.height, SRCAND);
    int surroundPixels = 0, darkened = 0;
    for (int y = 0; y < kClientHeight; ++y) {
        for (int x = 0; x < kClientWidth; ++x) {
            COLORREF now = GetPixel(dc, x, y), before = Before(x, y);
            bool inside = x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height;
            if (!inside) {
                ASSERT_EQ(now, before) << "outside the picture at " << x << "," << y;
                continue;
            }
            COLORREF p = picture[(y - c.top) * c.width + (x - c.left)];
            if (p == c.surround) {
                ++surroundPixels;
                ASSERT_EQ(now & ~COLORREF{0x030303}, before & ~COLORREF{0x030303})
                    << "around the figure at " << x << "," << y;
                if (c.surround == RGB(0xFF, 0xFF, 0xFF)) {
                    ASSERT_EQ(now, before) << "under white at " << x << "," << y;
                }
            } else {
                darkened += now != before;
            }
        }
    }
    EXPECT_GT(surroundPixels, c.width * c.height / 4);
    EXPECT_GT(darkened, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Window, SrcandPictureOverTile,
    testing::Values(SrcandCase{"logo", 203, 30, 200, 400, 100, RGB(0xFF, 0xFF, 0xFF)},
                    SrcandCase{"check", 201, 45, 5, 32, 32, RGB(0xFC, 0xFE, 0xFC)},
                    SrcandCase{"cross", 202, 45, 5, 32, 32, RGB(0xFC, 0xFE, 0xFC)}),
    [](const auto& info) { return std::string(info.param.name); });

// Over the tile the logo's white faces vanish: within the lettering most pixels keep the
// background, and no pixel turns darker than a mid grey.
TEST_F(DrawnOverBackground, LogoShowsOnlyOutlinesAndShading) {
    Draw(203, 30, 200, 400, 100, SRCAND);
    int kept = 0, total = 0;
    for (int y = 206; y < 300; ++y) {
        for (int x = 80; x < 417; ++x) {
            COLORREF now = GetPixel(dc, x, y);
            ++total;
            kept += now == Before(x, y);
            EXPECT_GE(GetRValue(now) + GetGValue(now) + GetBValue(now), 3 * 0x50) << x << "," << y;
        }
    }
    EXPECT_GT(kept, total / 2);
}

// The banner is copied: it replaces its 100 x 30 rectangle completely.
TEST_F(DrawnOverBackground, BannerReplacesItsRectangle) {
    std::vector<COLORREF> banner = Draw(204, 30, 343, 100, 30, SRCCOPY);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 100; ++x) {
            ASSERT_EQ(GetPixel(dc, 30 + x, 343 + y), banner[y * 100 + x]) << x << "," << y;
        }
    }
    EXPECT_EQ(GetPixel(dc, 29, 343), Before(29, 343));
    EXPECT_EQ(GetPixel(dc, 130, 372), Before(130, 372));
}

}  // namespace
}  // namespace restest
