// The background tile: its colours, their average, the streaks and the seamless edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "resource_files.h"

namespace restest {
namespace {

constexpr int kSize = 32;

class Tile : public testing::Test {
  protected:
    void SetUp() override {
        tile = LoadBitmapPicture("tile.bmp");
        ASSERT_EQ(tile.width, kSize);
        ASSERT_EQ(tile.rows, kSize);
    }

    // Sum of the absolute component differences between two pixels.
    int Distance(int xa, int ya, int xb, int yb) const {
        Rgb a = tile.At(xa, ya), b = tile.At(xb, yb);
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }

    // Mean difference between column i and the next one (i + 1, or 0 after the last column, where
    // the tile meets its repetition); with columns false, the same for rows.
    double Step(bool columns, int i) const {
        double total = 0;
        for (int j = 0; j < kSize; ++j) {
            total +=
                columns ? Distance(i, j, (i + 1) % kSize, j) : Distance(j, i, j, (i + 1) % kSize);
        }
        return total / kSize;
    }

    Dib tile;
};

TEST_F(Tile, ThirtyTwoColoursWithinTheRangesAroundTheAverage) {
    std::set<Rgb> colours;
    double sum[3] = {0, 0, 0};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            Rgb c = tile.At(x, y);
            colours.insert(c);
            EXPECT_TRUE(c.r >= 0xCC && c.r <= 0xE0)
                << "red " << int(c.r) << " at " << x << "," << y;
            EXPECT_TRUE(c.g >= 0xCF && c.g <= 0xE0) << "green " << int(c.g);
            EXPECT_TRUE(c.b >= 0xDE && c.b <= 0xEF) << "blue " << int(c.b);
            sum[0] += c.r;
            sum[1] += c.g;
            sum[2] += c.b;
        }
    }
    EXPECT_EQ(colours.size(), 32u);
    const double target[3] = {0xD5, 0xD8, 0xE7};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(sum[k] / (kSize * kSize), target[k], 0.5) << "component " << k;
    }
}

// Horizontal streaks: along a row the colour changes less than from one row to the next.
TEST_F(Tile, StreaksRunHorizontally) {
    double along = 0, across = 0;
    for (int i = 0; i + 1 < kSize; ++i) {
        along += Step(true, i);
        across += Step(false, i);
    }
    EXPECT_LT(along, 0.8 * across);
}

// Seamless: where the tile meets its own repetition, the step between the last and the first
// column (row) is no larger than the largest step between neighbouring columns (rows) inside
// the tile, and not far above the typical one.
TEST_F(Tile, EdgesJoinLikeNeighbouringColumnsAndRows) {
    for (bool columns : {true, false}) {
        const char* axis = columns ? "columns" : "rows";
        double largest = 0, total = 0;
        for (int i = 0; i + 1 < kSize; ++i) {
            double s = Step(columns, i);
            largest = std::max(largest, s);
            total += s;
        }
        double typical = total / (kSize - 1);
        double seam = Step(columns, kSize - 1);
        EXPECT_LE(seam, largest) << axis;
        EXPECT_LE(seam, 1.5 * typical) << axis << ": typical step " << typical;
    }
}

}  // namespace
}  // namespace restest
