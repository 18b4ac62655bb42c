// TextOutA through a device context: the cell's top-left at the logical point, the text colour, the
// background modes, the clip, and the extent calls.
#include <gtest/gtest.h>

#include <cstring>

#include "canvas.h"
#include "core/surface.h"
#include "winplat/surface_dc.h"

namespace gdi_test {
namespace {

// "Подождите..." in Windows-1251.
const char kWaiting[] = "\xCF\xEE\xE4\xEE\xE6\xE4\xE8\xF2\xE5...";
// Surface pixels are 0xRRGGBB, whereas RGB() puts red in the lowest byte; the same colour is
// therefore RGB(0xFF, 0x96, 0x00) in the calls.
constexpr std::uint32_t kOrange = 0xFF9600;

// The box is half-open and stays all zeros when nothing changed, so `count` has to be looked at
// before the box means anything.
struct Changes {
    RECT box{0, 0, 0, 0};
    int count = 0;
    bool onlyExpected = true;
};

// Where `after` differs from a canvas of `fill`, and whether every changed pixel is one of
// `allowed`.
Changes Diff(const winplat::Surface& after, std::uint32_t fill,
             std::initializer_list<std::uint32_t> allowed) {
    Changes changes;
    for (int y = 0; y < after.Height(); ++y) {
        for (int x = 0; x < after.Width(); ++x) {
            const std::uint32_t pixel = after.Pixel(x, y);
            if (pixel == fill) {
                continue;
            }
            // The first changed pixel sets the box. Growing it from the initial zeros would pin
            // left and top to 0.
            if (changes.count++ == 0) {
                changes.box = {x, y, x + 1, y + 1};
            }
            changes.box.left = std::min<LONG>(changes.box.left, x);
            changes.box.top = std::min<LONG>(changes.box.top, y);
            changes.box.right = std::max<LONG>(changes.box.right, x + 1);
            changes.box.bottom = std::max<LONG>(changes.box.bottom, y + 1);
            bool known = false;
            // An empty list makes any changed pixel an unexpected one.
            for (std::uint32_t a : allowed) {
                known = known || pixel == a;
            }
            changes.onlyExpected = changes.onlyExpected && known;
        }
    }
    return changes;
}

// Measures up to the terminating zero, so it does not suit text with embedded zeros.
SIZE Extent(HDC dc, const char* text) {
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size));
    return size;
}

TEST(TextOut, TransparentTextInksOnlyInItsColourInsideItsCellsFromTheLogicalPoint) {
    // The origin {5, 1} plus the text position (3, 2) puts the cell's corner at (8, 3), the limits
    // checked below.
    Canvas canvas(120, 30, kRed, {5, 1});
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, RGB(0xFF, 0x96, 0x00));
    EXPECT_TRUE(TextOutA(canvas.dc, 3, 2, kWaiting, 12));

    const SIZE extent = Extent(canvas.dc, kWaiting);
    const Changes changes = Diff(*canvas.surface, kRed, {kOrange});
    EXPECT_TRUE(changes.onlyExpected);
    // Guards against a call that succeeds but draws nothing, which would pass the colour check.
    EXPECT_GT(changes.count, 30);
    EXPECT_GE(changes.box.left, 8);
    EXPECT_GE(changes.box.top, 3);
    EXPECT_LE(changes.box.right, 8 + extent.cx);
    EXPECT_LE(changes.box.bottom, 3 + extent.cy);
    EXPECT_LE(extent.cy, 20);
}

// Relies on the defaults of a new context, opaque mode and black text. Neither yellow nor black
// equals the red canvas, so each pixel of the cells counts as changed and the count must be
// exactly width times height.
TEST(TextOut, OpaqueTextFillsItsCellsWithTheBackgroundColourFirst) {
    Canvas canvas(120, 30, kRed);
    SetBkColor(canvas.dc, RGB(255, 255, 0));
    EXPECT_TRUE(TextOutA(canvas.dc, 4, 6, kWaiting, 12));

    const SIZE extent = Extent(canvas.dc, kWaiting);
    const Changes changes = Diff(*canvas.surface, kRed, {kYellow, kBlack});
    EXPECT_TRUE(changes.onlyExpected);
    EXPECT_EQ(changes.count, extent.cx * extent.cy);
    EXPECT_EQ(changes.box.left, 4);
    EXPECT_EQ(changes.box.top, 6);
    EXPECT_EQ(changes.box.right, 4 + extent.cx);
    EXPECT_EQ(changes.box.bottom, 6 + extent.cy);
}

TEST(TextOut, StaysInsideTheClipAndRecordsWhatItChanged) {
    auto surface = std::make_shared<winplat::Surface>(120, 30, kRed);
    // The text starts left of the clip at column 0 and its cells begin at row 4, so the clip cuts
    // it on the left and below.
    HDC dc = winplat::CreateSurfaceDC(surface, {0, 0}, {10, 0, 30, 12});
    EXPECT_TRUE(TextOutA(dc, 0, 4, kWaiting, 12));
    const Changes changes = Diff(*surface, kRed, {kWhite, kBlack});
    EXPECT_GT(changes.count, 0);
    EXPECT_GE(changes.box.left, 10);
    EXPECT_LE(changes.box.right, 30);
    EXPECT_LE(changes.box.bottom, 12);
    RECT damage;
    ASSERT_TRUE(surface->TakeDamage(damage));
    // The recorded damage may be larger than the real change but must contain it, or a repaint
    // based on it would miss pixels.
    EXPECT_LE(damage.left, changes.box.left);
    EXPECT_GE(damage.right, changes.box.right);
    EXPECT_LE(damage.top, changes.box.top);
    EXPECT_GE(damage.bottom, changes.box.bottom);
    DeleteDC(dc);
}

// A length of zero succeeds even with a null string; a negative length, or a null string with a
// positive length, is refused. None of the four calls may touch the canvas.
TEST(TextOut, EmptyAndInvalidStrings) {
    Canvas canvas(10, 10);
    EXPECT_TRUE(TextOutA(canvas.dc, 0, 0, "", 0));
    EXPECT_TRUE(TextOutA(canvas.dc, 0, 0, nullptr, 0));
    EXPECT_FALSE(TextOutA(canvas.dc, 0, 0, "abc", -1));
    EXPECT_FALSE(TextOutA(canvas.dc, 0, 0, nullptr, 3));
    EXPECT_EQ(Diff(*canvas.surface, kRed, {}).count, 0);
}

TEST(TextExtent, AddsUpTheCellsOfTheString) {
    Canvas canvas(1, 1);
    const SIZE one = Extent(canvas.dc, "\xCF");
    const SIZE two = Extent(canvas.dc, "\xCF\xCF");
    EXPECT_GT(one.cx, 0);
    EXPECT_EQ(two.cx, 2 * one.cx);
    EXPECT_EQ(two.cy, one.cy);
    // An empty string has no width but keeps the line height.
    const SIZE none = Extent(canvas.dc, "");
    EXPECT_EQ(none.cx, 0);
    EXPECT_EQ(none.cy, one.cy);
    EXPECT_FALSE(GetTextExtentPoint32A(canvas.dc, "x", 1, nullptr));
}

// Ties the metrics to the extent calls, so that layouts computed from either agree.
TEST(TextMetrics, DescribeTheDefaultFontsCell) {
    Canvas canvas(1, 1);
    TEXTMETRICA metrics{};
    ASSERT_TRUE(GetTextMetricsA(canvas.dc, &metrics));
    EXPECT_EQ(metrics.tmHeight, Extent(canvas.dc, "x").cy);
    EXPECT_GT(metrics.tmAscent, 0);
    EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);
    EXPECT_EQ(metrics.tmAveCharWidth, Extent(canvas.dc, "x").cx);
    EXPECT_GE(metrics.tmMaxCharWidth, Extent(canvas.dc, "\xC6").cx);  // Ж, a wide letter
    EXPECT_EQ(metrics.tmCharSet, RUSSIAN_CHARSET);
    EXPECT_FALSE(GetTextMetricsA(canvas.dc, nullptr));
}

}  // namespace
}  // namespace gdi_test
