// Rectangle: where the outline and the interior fall for pens of width 0, 1 and 2 and without a
// pen, as the platform draws them (read off the platform's own output).
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "canvas.h"
#include "core/surface.h"
#include "winplat/surface_dc.h"

namespace gdi_test {
namespace {

// Outside the range of real pen widths, because 0 is itself a width under test.
constexpr int kNoPen = -1;

// One Rectangle call and the pixels it must change. The outline is given as the full area up to
// the pen's outer edge and the interior is cut out of it when the expected picture is built, so
// the two rectangles overlap on purpose.
struct RectangleCase {
    int penWidth;
    RECT box;       // the call's arguments
    RECT outline;   // the pixels the pen covers (right/bottom exclusive), the interior excepted
    RECT interior;  // the pixels the brush covers
};

// GoogleTest prints the parameter with this when a case fails, so the message shows the call that
// went wrong.
std::ostream& operator<<(std::ostream& out, const RectangleCase& c) {
    return out << "pen " << c.penWidth << " Rectangle(" << c.box.left << ", " << c.box.top << ", "
               << c.box.right << ", " << c.box.bottom << ")";
}

// Left and top belong to the rectangle, right and bottom do not. A rectangle of four zeros
// therefore holds no pixel, which is how the cases say that the pen or the brush leaves no mark.
bool Inside(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

class RectangleTest : public ::testing::TestWithParam<RectangleCase> {};

// Draws one case with a blue pen and a green brush, then builds the expected picture as text from
// the case's two rectangles and compares it with the canvas. Comparing the whole canvas also
// catches pixels drawn outside the shape.
TEST_P(RectangleTest, OutlineAndInteriorFallWhereThePlatformPutsThem) {
    const RectangleCase& c = GetParam();
    // Larger than the cases need: no outline reaches past column 14 or row 11, so untouched pixels
    // remain on the right and below to reveal an overshoot.
    Canvas canvas(18, 16);
    // The missing pen is the stock NULL_PEN, which is selected like any other pen but draws
    // nothing.
    HPEN pen = c.penWidth == kNoPen ? static_cast<HPEN>(GetStockObject(NULL_PEN))
                                    : CreatePen(PS_SOLID, c.penWidth, RGB(0, 0, 255));
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    // The previous objects are kept so that they can be put back before the new ones are deleted;
    // a pen or brush should not be deleted while a device context still has it selected.
    HGDIOBJ oldPen = SelectObject(canvas.dc, pen);
    HGDIOBJ oldBrush = SelectObject(canvas.dc, brush);
    EXPECT_TRUE(Rectangle(canvas.dc, c.box.left, c.box.top, c.box.right, c.box.bottom));
    SelectObject(canvas.dc, oldPen);
    SelectObject(canvas.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);

    std::string expected;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 18; ++x) {
            // The interior is tested first because it lies within the outline rectangle; the other
            // order would turn each green pixel inside the outline blue. For the pen of width 1 on
            // {2, 2, 10, 8}, pixel (2, 2) gives 'b', (3, 3) gives 'g' and (10, 8) gives 'r'.
            expected += Inside(c.interior, x, y) ? 'g' : Inside(c.outline, x, y) ? 'b' : 'r';
        }
        expected += '\n';
    }
    EXPECT_EQ(Picture(*canvas.surface), expected);
}

// With a pen of width 2 on {4, 4, 14, 12}, the edge pixels are columns 4 and 13. The pen covers
// each of them and the column before it, 3-4 and 12-13, which leaves 5 to 11 for the brush. The
// same rule in height gives rows 3-4 and 10-11. A box 4 wide is the first with an interior: {5, 5,
// 9, 12} has pen on columns 4-5 and 7-8 and brush on column 6. An empty box draws nothing, whether
// its width or its height is zero.
INSTANTIATE_TEST_SUITE_P(
    Pens, RectangleTest,
    ::testing::Values(
        // One-pixel pens: the outline on the rectangle's own edge pixels, right/bottom exclusive.
        RectangleCase{1, {2, 2, 10, 8}, {2, 2, 10, 8}, {3, 3, 9, 7}},
        RectangleCase{0, {4, 4, 14, 12}, {4, 4, 14, 12}, {5, 5, 13, 11}},
        // Two-pixel pens: one pixel outside on the left and top, none on the right and bottom.
        RectangleCase{2, {4, 4, 14, 12}, {3, 3, 14, 12}, {5, 5, 12, 10}},
        // The start screen's frame, scaled down: the bar's area stays inside it.
        RectangleCase{2, {5, 1, 15, 9}, {4, 0, 15, 9}, {6, 2, 13, 7}},
        // No pen: the brush stops one pixel short of the right and bottom edges.
        RectangleCase{kNoPen, {4, 4, 14, 12}, {0, 0, 0, 0}, {4, 4, 13, 11}},
        // Corners given the other way round are put in order.
        RectangleCase{1, {14, 12, 4, 4}, {4, 4, 14, 12}, {5, 5, 13, 11}},
        // Narrow rectangles, as the progress bar is at its start: nothing at width 0, then only
        // outline until the interior has room.
        RectangleCase{1, {5, 5, 5, 12}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        RectangleCase{1, {5, 5, 6, 12}, {5, 5, 6, 12}, {0, 0, 0, 0}},
        RectangleCase{1, {5, 5, 7, 12}, {5, 5, 7, 12}, {0, 0, 0, 0}},
        RectangleCase{1, {5, 5, 8, 12}, {5, 5, 8, 12}, {6, 6, 7, 11}},
        RectangleCase{2, {5, 5, 5, 12}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        RectangleCase{2, {5, 5, 6, 12}, {4, 4, 6, 12}, {0, 0, 0, 0}},
        RectangleCase{2, {5, 5, 7, 12}, {4, 4, 7, 12}, {0, 0, 0, 0}},
        RectangleCase{2, {5, 5, 9, 12}, {4, 4, 9, 12}, {6, 6, 7, 10}},
        RectangleCase{1, {5, 5, 12, 5}, {0, 0, 0, 0}, {0, 0, 0, 0}}));

// Pens of three pixels and more are round: their outer corners are cut.
struct WidePenCase {
    // Passed to CreatePen and also used to label the case in failure messages.
    int width;
    // One string a row, top row first: 'r' is untouched canvas, 'b' pen and 'g' brush. It needs 16
    // strings of 24 letters to match the canvas size.
    std::vector<const char*> picture;  // after Rectangle(5, 4, 19, 13) on a 24 x 16 canvas
};

// Prints the width alone, since the rectangle is the same in each case and the picture appears in
// the failed comparison.
std::ostream& operator<<(std::ostream& out, const WidePenCase& c) {
    return out << "pen " << c.width;
}

class WidePenTest : public ::testing::TestWithParam<WidePenCase> {};

// Draws the same rectangle with each wide pen and compares against a literal picture. The rounded
// corners cannot be written as an outline and an interior rectangle, which is why these cases do
// not share RectangleCase.
TEST_P(WidePenTest, OutlineIsCentredOnTheEdgePixelsWithRoundOuterCorners) {
    const WidePenCase& c = GetParam();
    Canvas canvas(24, 16);
    HPEN pen = CreatePen(PS_SOLID, c.width, RGB(0, 0, 255));
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    HGDIOBJ oldPen = SelectObject(canvas.dc, pen);
    HGDIOBJ oldBrush = SelectObject(canvas.dc, brush);
    // The edge pixels are columns 5 and 18 and rows 4 and 12, as right and bottom are exclusive.
    // The pictures are to be read against these four lines.
    EXPECT_TRUE(Rectangle(canvas.dc, 5, 4, 19, 13));
    SelectObject(canvas.dc, oldPen);
    SelectObject(canvas.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    std::string expected;
    // A newline follows each row, the last one included, to match the text that Picture is
    // expected to return.
    for (const char* line : c.picture) {
        expected += line;
        expected += '\n';
    }
    EXPECT_EQ(Picture(*canvas.surface), expected);
}

// An odd pen lies evenly about the edge pixel: width 3 covers columns 4-6 and 17-19. An even pen
// has its extra pixel on the left and top: width 4 covers 3-6 and 16-19. Widths 3 to 5 lose one
// pixel at each outer corner; widths 6 and 7 lose three, two in the outermost row and one in the
// next. The inner corners stay square. Width 7 reaches row 15, the last of the canvas, and leaves
// a single green row, 8, so a wider pen would need a larger canvas or rectangle.
INSTANTIATE_TEST_SUITE_P(Widths, WidePenTest,
                         ::testing::Values(WidePenCase{3,
                                                       {
                                                           "rrrrrrrrrrrrrrrrrrrrrrrr",
                                                           "rrrrrrrrrrrrrrrrrrrrrrrr",
                                                           "rrrrrrrrrrrrrrrrrrrrrrrr",
                                                           "rrrrrbbbbbbbbbbbbbbrrrrr",
                                                           "rrrrbbbbbbbbbbbbbbbbrrrr",
                                                           "rrrrbbbbbbbbbbbbbbbbrrrr",
                                                           "rrrrbbbggggggggggbbbrrrr",
                                                           "rrrrbbbggggggggggbbbrrrr",
                                                           "rrrrbbbggggggggggbbbrrrr",
                                                           "rrrrbbbggggggggggbbbrrrr",
                                                           "rrrrbbbggggggggggbbbrrrr",
                                                           "rrrrbbbbbbbbbbbbbbbbrrrr",
                                                           "rrrrbbbbbbbbbbbbbbbbrrrr",
                                                           "rrrrrbbbbbbbbbbbbbbrrrrr",
                                                           "rrrrrrrrrrrrrrrrrrrrrrrr",
                                                           "rrrrrrrrrrrrrrrrrrrrrrrr",
                                                       }},
                                           WidePenCase{4,
                                                       {
                                                           "rrrrrrrrrrrrrrrrrrrrrrrr",
                                                           "rrrrrrrrrrrrrrrrrrrrrrrr",
                                                           "rrrrbbbbbbbbbbbbbbbrrrrr",
                                                           "rrrbbbbbbbbbbbbbbbbbrrrr",
                                                           "rrrbbbbbbbbbbbbbbbbbrrrr",
                                                           "rrrbbbbbbbbbbbbbbbbbrrrr",
                                                           "rrrbbbbgggggggggbbbbrrrr",
                                                           "rrrbbbbgggggggggbbbbrrrr",
                                                           "rrrbbbbgggggggggbbbbrrrr",
                                                           "rrrbbbbgggggggggbbbbrrrr",
                                                           "rrrbbbbbbbbbbbbbbbbbrrrr",
                                                           "rrrbbbbbbbbbbbbbbbbbrrrr",
                                                           "rrrbbbbbbbbbbbbbbbbbrrrr",
                                                           "rrrrbbbbbbbbbbbbbbbrrrrr",
                                                           "rrrrrrrrrrrrrrrrrrrrrrrr",
                                                           "rrrrrrrrrrrrrrrrrrrrrrrr",
                                                       }},
                                           WidePenCase{5,
                                                       {
                                                           "rrrrrrrrrrrrrrrrrrrrrrrr",
                                                           "rrrrrrrrrrrrrrrrrrrrrrrr",
                                                           "rrrrbbbbbbbbbbbbbbbbrrrr",
                                                           "rrrbbbbbbbbbbbbbbbbbbrrr",
                                                           "rrrbbbbbbbbbbbbbbbbbbrrr",
                                                           "rrrbbbbbbbbbbbbbbbbbbrrr",
                                                           "rrrbbbbbbbbbbbbbbbbbbrrr",
                                                           "rrrbbbbbggggggggbbbbbrrr",
                                                           "rrrbbbbbggggggggbbbbbrrr",
                                                           "rrrbbbbbggggggggbbbbbrrr",
                                                           "rrrbbbbbbbbbbbbbbbbbbrrr",
                                                           "rrrbbbbbbbbbbbbbbbbbbrrr",
                                                           "rrrbbbbbbbbbbbbbbbbbbrrr",
                                                           "rrrbbbbbbbbbbbbbbbbbbrrr",
                                                           "rrrrbbbbbbbbbbbbbbbbrrrr",
                                                           "rrrrrrrrrrrrrrrrrrrrrrrr",
                                                       }},
                                           WidePenCase{6,
                                                       {
                                                           "rrrrrrrrrrrrrrrrrrrrrrrr",
                                                           "rrrrbbbbbbbbbbbbbbbrrrrr",
                                                           "rrrbbbbbbbbbbbbbbbbbrrrr",
                                                           "rrbbbbbbbbbbbbbbbbbbbrrr",
                                                           "rrbbbbbbbbbbbbbbbbbbbrrr",
                                                           "rrbbbbbbbbbbbbbbbbbbbrrr",
                                                           "rrbbbbbbbbbbbbbbbbbbbrrr",
                                                           "rrbbbbbbgggggggbbbbbbrrr",
                                                           "rrbbbbbbgggggggbbbbbbrrr",
                                                           "rrbbbbbbbbbbbbbbbbbbbrrr",
                                                           "rrbbbbbbbbbbbbbbbbbbbrrr",
                                                           "rrbbbbbbbbbbbbbbbbbbbrrr",
                                                           "rrbbbbbbbbbbbbbbbbbbbrrr",
                                                           "rrrbbbbbbbbbbbbbbbbbrrrr",
                                                           "rrrrbbbbbbbbbbbbbbbrrrrr",
                                                           "rrrrrrrrrrrrrrrrrrrrrrrr",
                                                       }},
                                           WidePenCase{7,
                                                       {
                                                           "rrrrrrrrrrrrrrrrrrrrrrrr",
                                                           "rrrrbbbbbbbbbbbbbbbbrrrr",
                                                           "rrrbbbbbbbbbbbbbbbbbbrrr",
                                                           "rrbbbbbbbbbbbbbbbbbbbbrr",
                                                           "rrbbbbbbbbbbbbbbbbbbbbrr",
                                                           "rrbbbbbbbbbbbbbbbbbbbbrr",
                                                           "rrbbbbbbbbbbbbbbbbbbbbrr",
                                                           "rrbbbbbbbbbbbbbbbbbbbbrr",
                                                           "rrbbbbbbbggggggbbbbbbbrr",
                                                           "rrbbbbbbbbbbbbbbbbbbbbrr",
                                                           "rrbbbbbbbbbbbbbbbbbbbbrr",
                                                           "rrbbbbbbbbbbbbbbbbbbbbrr",
                                                           "rrbbbbbbbbbbbbbbbbbbbbrr",
                                                           "rrbbbbbbbbbbbbbbbbbbbbrr",
                                                           "rrrbbbbbbbbbbbbbbbbbbrrr",
                                                           "rrrrbbbbbbbbbbbbbbbbrrrr",
                                                       }}));

// No pen is selected, so the outline comes from the context's default, a black pen one pixel wide,
// shown as '#'.
TEST(RectangleClipping, OutputStopsAtTheSurfaceAndTheClipRectangle) {
    Canvas canvas(8, 6);
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    HGDIOBJ oldBrush = SelectObject(canvas.dc, brush);
    // The left and top edges fall off the surface. What remains is the right edge in column 3, the
    // bottom edge in row 2 and the interior in columns 0-2 of rows 0 and 1.
    EXPECT_TRUE(Rectangle(canvas.dc, -3, -2, 4, 3));
    // The opposite case: the left edge in column 5 and the top edge in row 2 are visible, while
    // the right and bottom edges lie beyond the surface.
    EXPECT_TRUE(Rectangle(canvas.dc, 5, 2, 12, 12));
    EXPECT_EQ(Picture(*canvas.surface), Lines({
                                            "ggg#rrrr",
                                            "ggg#rrrr",
                                            "####r###",
                                            "rrrrr#gg",
                                            "rrrrr#gg",
                                            "rrrrr#gg",
                                        }));
    SelectObject(canvas.dc, oldBrush);
    DeleteObject(brush);
}

// The rectangle is far larger than the surface, so its outline lies outside and the clip alone
// decides which pixels turn to '.', the white of the default brush.
TEST(RectangleClipping, AContextClippedToPartOfTheSurfaceDrawsOnlyThere) {
    auto surface = std::make_shared<winplat::Surface>(8, 5, kRed);
    // The origin is {2, 1} and the clip {3, 1, 6, 4}. The expected picture has columns 3-5 and
    // rows 1-3 painted, so the clip is in surface coordinates and is not moved by the origin;
    // shifted, it would start at column 5 and row 2.
    HDC dc = winplat::CreateSurfaceDC(surface, {2, 1}, {3, 1, 6, 4});
    EXPECT_TRUE(Rectangle(dc, -5, -5, 20, 20));
    // The surface is held by its own shared pointer, so it can be read independently of the
    // context drawing on it.
    EXPECT_EQ(Picture(*surface), Lines({
                                     "rrrrrrrr",
                                     "rrr...rr",
                                     "rrr...rr",
                                     "rrr...rr",
                                     "rrrrrrrr",
                                 }));
    DeleteDC(dc);
}

}  // namespace
}  // namespace gdi_test
