// Hatch and pattern brushes: the platform's hatch grid, its phase against the device origin, the
// background modes, and pattern tiles repeating from the device origin.
#include <gtest/gtest.h>

#include <ostream>

#include "canvas.h"
#include "dib_builder.h"
#include "gdi/bitmap_store.h"

namespace gdi_test {
namespace {

// One 8 x 8 cell of each hatch at the device origin, as the platform draws it.
struct HatchCase {
    int style;
    // Indexed as cell[row][column], with # for a line pixel and . for a gap.
    const char* cell[8];
};

// The phase is part of what is checked: the horizontal line sits in row 3 and the vertical one in
// column 4, and the cross joins those two.
const HatchCase kHatches[] = {
    {HS_HORIZONTAL,
     {"........", "........", "........", "########", "........", "........", "........",
      "........"}},
    {HS_VERTICAL,
     {"....#...", "....#...", "....#...", "....#...", "....#...", "....#...", "....#...",
      "....#..."}},
    {HS_FDIAGONAL,
     {"#.......", ".#......", "..#.....", "...#....", "....#...", ".....#..", "......#.",
      ".......#"}},
    {HS_BDIAGONAL,
     {".......#", "......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......",
      "#......."}},
    {HS_CROSS,
     {"....#...", "....#...", "....#...", "########", "....#...", "....#...", "....#...",
      "....#..."}},
    {HS_DIAGCROSS,
     {"#......#", ".#....#.", "..#..#..", "...##...", "...##...", "..#..#..", ".#....#.",
      "#......#"}},
};

// Used by the test framework to describe the parameter; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const HatchCase& c) {
    return out << "hatch style " << c.style;
}

// What a hatch fill of `area` (logical) should leave on a red canvas whose context has `origin`:
// the lines in black, the gaps yellow (the background colour) when opaque, red when transparent.
std::string ExpectedHatch(const HatchCase& hatch, RECT area, POINT origin, bool opaque, int width,
                          int height) {
    std::string text;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The cell is looked up by logical position, so the grid moves with the origin. These
            // values go negative left of the origin or above it: with the origin at 5, x = 4 gives
            // lx = -1, and ((-1 % 8) + 8) % 8 = 7 picks the last column, whereas % alone would
            // index at -1.
            const int lx = x - origin.x;
            const int ly = y - origin.y;
            // The area is half open: its right column and bottom row already count as outside.
            if (lx < area.left || lx >= area.right || ly < area.top || ly >= area.bottom) {
                text += 'r';
            } else if (hatch.cell[((ly % 8) + 8) % 8][((lx % 8) + 8) % 8] == '#') {
                text += '#';
            } else {
                // A transparent gap gets the same letter as a pixel outside the area, so 'r' means
                // "nothing drawn here". The merge in the test below relies on that.
                text += opaque ? 'y' : 'r';
            }
        }
        text += '\n';
    }
    return text;
}

class HatchTest : public ::testing::TestWithParam<HatchCase> {};

TEST_P(HatchTest, LinesSitOnTheGridOfTheDeviceOriginAndGapsFollowTheBackgroundMode) {
    const HatchCase& hatch = GetParam();
    // The second origin isn't a multiple of 8 on either axis, so a grid fixed to the surface's
    // corner would give a different picture.
    for (POINT origin : {POINT{0, 0}, POINT{5, 3}}) {
        for (int mode : {TRANSPARENT, OPAQUE}) {
            SCOPED_TRACE(::testing::Message() << "origin " << origin.x << "," << origin.y
                                              << (mode == OPAQUE ? " opaque" : " transparent"));
            Canvas canvas(26, 22, kRed, origin);
            SetBkMode(canvas.dc, mode);
            // Yellow is used for nothing else here, so a gap filled in the wrong mode can't pass
            // for untouched surface.
            SetBkColor(canvas.dc, RGB(255, 255, 0));
            HBRUSH brush = CreateHatchBrush(hatch.style, RGB(0, 0, 0));
            HGDIOBJ old = SelectObject(canvas.dc, brush);
            // Without this the default black pen would outline the rectangle, and its pixels
            // couldn't be told from hatch lines.
            SelectObject(canvas.dc, GetStockObject(NULL_PEN));

            // Starts at logical column -1. With the origin at 0 that column is cut off, which must
            // not shift the grid; with the origin at 5 it is visible and uses the cell's last
            // column.
            EXPECT_TRUE(PatBlt(canvas.dc, -1, 2, 17, 9, PATCOPY));
            EXPECT_TRUE(Rectangle(canvas.dc, 3, 12, 20, 19));  // no pen: fills (3, 12)-(19, 18)

            // The block's extents turned into edges: -1 + 17 = 16 and 2 + 9 = 11.
            std::string patBlt =
                ExpectedHatch(hatch, {-1, 2, 16, 11}, origin, mode == OPAQUE, 26, 22);
            // One less than the right and bottom passed to Rectangle: with no pen the fill ends a
            // further pixel short on those sides.
            std::string rect =
                ExpectedHatch(hatch, {3, 12, 19, 18}, origin, mode == OPAQUE, 26, 22);
            std::string expected = patBlt;
            // The fills share no pixel, as the first ends at row 10 and the second begins at row
            // 12, so overlaying what the second drew gives the whole picture. Both strings have
            // the same size, and their newlines coincide.
            for (std::size_t i = 0; i < expected.size(); ++i) {
                if (rect[i] != 'r') {
                    expected[i] = rect[i];
                }
            }
            EXPECT_EQ(Picture(*canvas.surface), expected);
            // The hatch brush must leave the context before it can be deleted. The null pen is a
            // stock object and may stay selected.
            SelectObject(canvas.dc, old);
            DeleteObject(brush);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, HatchTest, ::testing::ValuesIn(kHatches));

TEST(HatchBrush, AFrameWithATwoPixelPenShowsTheSurfaceBetweenItsLinesInTransparentMode) {
    Canvas canvas(22, 14);
    SetBkMode(canvas.dc, TRANSPARENT);
    HBRUSH brush = CreateHatchBrush(HS_FDIAGONAL, RGB(0, 0, 0));
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 255));
    HGDIOBJ oldBrush = SelectObject(canvas.dc, brush);
    HGDIOBJ oldPen = SelectObject(canvas.dc, pen);
    // The two-pixel pen covers each edge pixel and its neighbour to the left or above: columns 2
    // and 3, 18 and 19, rows 1 and 2, 10 and 11. The hatch counts from the device origin, not from
    // the rectangle's corner, so in row 3 the visible line pixel is at column 11, where (11 - 3) %
    // 8 = 0.
    EXPECT_TRUE(Rectangle(canvas.dc, 3, 2, 20, 12));
    EXPECT_EQ(Picture(*canvas.surface), Lines({
                                            "rrrrrrrrrrrrrrrrrrrrrr",
                                            "rrbbbbbbbbbbbbbbbbbbrr",
                                            "rrbbbbbbbbbbbbbbbbbbrr",
                                            "rrbbrrrrrrr#rrrrrrbbrr",
                                            "rrbb#rrrrrrr#rrrrrbbrr",
                                            "rrbbr#rrrrrrr#rrrrbbrr",
                                            "rrbbrr#rrrrrrr#rrrbbrr",
                                            "rrbbrrr#rrrrrrr#rrbbrr",
                                            "rrbbrrrr#rrrrrrr#rbbrr",
                                            "rrbbrrrrr#rrrrrrr#bbrr",
                                            "rrbbbbbbbbbbbbbbbbbbrr",
                                            "rrbbbbbbbbbbbbbbbbbbrr",
                                            "rrrrrrrrrrrrrrrrrrrrrr",
                                            "rrrrrrrrrrrrrrrrrrrrrr",
                                        }));
    SelectObject(canvas.dc, oldPen);
    SelectObject(canvas.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST(HatchBrush, UnknownStylesAreRefused) {
    // Tests the values just outside both ends of the style range.
    EXPECT_EQ(CreateHatchBrush(-1, 0), nullptr);
    EXPECT_EQ(CreateHatchBrush(HS_DIAGCROSS + 1, 0), nullptr);
}

// A 3 x 2 tile: black, white, blue over green, yellow, red.
HBITMAP SmallTile() {
    // All six pixels differ, so a shift by any part of a tile shows. The caller owns the bitmap
    // and has to delete it.
    auto dib = BuildDib(3, 2, 24, {}, {{kBlack, kWhite, kBlue}, {kGreen, kYellow, kRed}});
    return winplat::gdi::CreateBitmapFromPackedDib(dib.data(), dib.size());
}

TEST(PatternBrush, TilesRepeatFromTheDeviceOriginInBothBackgroundModes) {
    // The tile supplies a colour for every pixel and leaves no gaps, so both modes must give the
    // same picture.
    for (int mode : {OPAQUE, TRANSPARENT}) {
        Canvas canvas(12, 9, kWhite);
        SetBkMode(canvas.dc, mode);
        HBITMAP tile = SmallTile();
        HBRUSH brush = CreatePatternBrush(tile);
        // The brush keeps its own copy of the tile.
        EXPECT_TRUE(DeleteObject(tile));
        HGDIOBJ old = SelectObject(canvas.dc, brush);
        // The block's first pixel is (1, 1), which takes tile pixel (1 % 3, 1 % 2) = (1, 1),
        // yellow. A tile starting at the block's corner would begin with black instead.
        EXPECT_TRUE(PatBlt(canvas.dc, 1, 1, 10, 7, PATCOPY));
        EXPECT_EQ(Picture(*canvas.surface), Lines({
                                                "............",
                                                ".yrgyrgyrgy.",
                                                "..b#.b#.b#..",
                                                ".yrgyrgyrgy.",
                                                "..b#.b#.b#..",
                                                ".yrgyrgyrgy.",
                                                "..b#.b#.b#..",
                                                ".yrgyrgyrgy.",
                                                "............",
                                            }));
        SelectObject(canvas.dc, old);
        DeleteObject(brush);
    }
}

TEST(PatternBrush, TheTileFollowsTheContextOrigin) {
    Canvas canvas(7, 4, kWhite, {2, 1});
    HBITMAP tile = SmallTile();
    HBRUSH brush = CreatePatternBrush(tile);
    HGDIOBJ old = SelectObject(canvas.dc, brush);
    // Logical (-2, -1) is the surface's top left pixel. Wrapped into the tile it becomes (1, 1),
    // since -2 + 3 = 1 and -1 + 2 = 1, so the picture begins with yellow; a tile fixed to the
    // surface would begin with black.
    EXPECT_TRUE(PatBlt(canvas.dc, -2, -1, 7, 4, PATCOPY));
    EXPECT_EQ(Picture(*canvas.surface), Lines({
                                            "yrgyrgy",
                                            ".b#.b#.",
                                            "yrgyrgy",
                                            ".b#.b#.",
                                        }));
    SelectObject(canvas.dc, old);
    DeleteObject(brush);
    DeleteObject(tile);
}

TEST(PatternBrush, NeedsALiveBitmap) {
    EXPECT_EQ(CreatePatternBrush(nullptr), nullptr);
    HBITMAP tile = SmallTile();
    DeleteObject(tile);
    // The variable still holds the old handle value, which must no longer lead to a bitmap.
    EXPECT_EQ(CreatePatternBrush(tile), nullptr);
}

TEST(NullBrush, FillsNothing) {
    Canvas canvas(4, 3);
    SelectObject(canvas.dc, GetStockObject(NULL_BRUSH));
    // Succeeds without changing a pixel. In the rectangle below, only the default pen's outline
    // appears and the two inner pixels stay red.
    EXPECT_TRUE(PatBlt(canvas.dc, 0, 0, 4, 3, PATCOPY));
    EXPECT_TRUE(Rectangle(canvas.dc, 0, 0, 4, 3));
    EXPECT_EQ(Picture(*canvas.surface), Lines({"####", "#rr#", "####"}));
}

}  // namespace
}  // namespace gdi_test
