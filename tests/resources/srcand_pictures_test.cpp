// The pictures drawn with SRCAND: their surround, and where their figures lie.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "resource_files.h"

namespace restest {
namespace {

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
    void Add(int x, int y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
};

// The box around every pixel that differs from the surround.
Box FigureBox(const Dib& dib, Rgb surround) {
    Box box;
    for (int y = 0; y < dib.rows; ++y) {
        for (int x = 0; x < dib.width; ++x) {
            if (dib.At(x, y) != surround) {
                box.Add(x, y);
            }
        }
    }
    return box;
}

constexpr Rgb kNearWhite{0xFC, 0xFE, 0xFC};
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};

struct Figure {
    const char* file;
    Rgb surround;
    Box within;   // the figure must lie inside
    Box reaches;  // and reach at least this far
};

const Figure kFigures[] = {
    {"check.bmp", kNearWhite, {4, 4, 28, 31}, {6, 6, 26, 29}},
    {"cross.bmp", kNearWhite, {2, 1, 30, 31}, {3, 2, 29, 30}},
    {"logo.bmp", kWhite, {44, 3, 392, 99}, {56, 9, 380, 96}},
};

void PrintTo(const Figure& p, std::ostream* os) {
    *os << p.file;
}

class SrcandPicture : public testing::TestWithParam<Figure> {};

TEST_P(SrcandPicture, SurroundIsUniformAndFigureLiesWhereDrawn) {
    const Figure& f = GetParam();
    Dib dib = LoadBitmapPicture(f.file);
    ASSERT_GT(dib.rows, 0);
    EXPECT_EQ(dib.At(0, 0), f.surround);
    Box box = FigureBox(dib, f.surround);
    EXPECT_GE(box.left, f.within.left);
    EXPECT_GE(box.top, f.within.top);
    EXPECT_LE(box.right, f.within.right);
    EXPECT_LE(box.bottom, f.within.bottom);
    EXPECT_LE(box.left, f.reaches.left);
    EXPECT_LE(box.top, f.reaches.top);
    EXPECT_GE(box.right, f.reaches.right);
    EXPECT_GE(box.bottom, f.reaches.bottom);
}

INSTANTIATE_TEST_SUITE_P(Res, SrcandPicture, testing::ValuesIn(kFigures), [](const auto& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
});

// Combined by AND with any colour of the tile, the near-white surround changes each component by
// no more than its two lowest bits.
TEST(NearWhiteSurround, ChangesTheTileOnlyInTheTwoLowestBits) {
    Dib tile = LoadBitmapPicture("tile.bmp");
    for (std::uint8_t i : std::set<std::uint8_t>(tile.index.begin(), tile.index.end())) {
        Rgb c = tile.palette[i];
        Rgb anded{static_cast<std::uint8_t>(c.r & kNearWhite.r),
                  static_cast<std::uint8_t>(c.g & kNearWhite.g),
                  static_cast<std::uint8_t>(c.b & kNearWhite.b)};
        EXPECT_LE(c.r - anded.r, 3);
        EXPECT_LE(c.g - anded.g, 3);
        EXPECT_LE(c.b - anded.b, 3);
    }
}

// The logo's letters are white inside, so that over the background only their edges show: most
// of the lettering's box stays white, and what is not white is mostly the grey outline and
// bevel, with some faintly pink and light-blue fringe pixels.
TEST(Logo, FacesAreWhiteAndEdgesGreyWithFaintTints) {
    Dib logo = LoadBitmapPicture("logo.bmp");
    ASSERT_GT(logo.rows, 0);
    int white = 0, grey = 0, pinkish = 0, bluish = 0, total = 0;
    for (int y = 6; y < 100; ++y) {
        for (int x = 50; x < 387; ++x) {
            Rgb c = logo.At(x, y);
            int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
            ++total;
            if (c == kWhite) {
                ++white;
            } else if (high - low <= 0x10) {
                ++grey;
            } else if (c.r == high && c.g == low) {
                ++pinkish;
            } else if (c.b == high && c.r == low) {
                ++bluish;
            }
        }
    }
    EXPECT_GT(white, total / 2);
    EXPECT_GT(grey, pinkish + bluish);
    EXPECT_GT(pinkish, 100);
    EXPECT_GT(bluish, 100);
    // The darkest pixel is a mid grey, never black: the name is embossed, not printed.
    std::uint8_t darkest = 0xFF;
    for (std::size_t i = 0; i < logo.index.size(); ++i) {
        Rgb c = logo.palette[logo.index[i]];
        darkest = std::min({darkest, c.r, c.g, c.b});
    }
    EXPECT_GE(darkest, 0x60);
}

}  // namespace
}  // namespace restest
