// The help screen's banner: eight of the sixteen standard colours, flag stripes top to bottom.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "resource_files.h"

namespace restest {
namespace {

TEST(Banner, UsesEightOfTheSixteenColours) {
    Dib banner = LoadBitmapPicture("banner.bmp");
    std::set<std::uint8_t> used(banner.index.begin(), banner.index.end());
    EXPECT_EQ(used.size(), 8u);
}

// Each third of the banner is mostly one stripe colour, different from the others, and the
// stripes run white, blue, red from the top: read upside down, the order would be reversed.
TEST(Banner, ThreeStripesInFlagOrder) {
    Dib banner = LoadBitmapPicture("banner.bmp");
    ASSERT_EQ(banner.rows, 30);
    const std::uint8_t kWhite = 15, kBlue = 12, kRed = 9;
    const std::uint8_t expected[3] = {kWhite, kBlue, kRed};
    for (int stripe = 0; stripe < 3; ++stripe) {
        std::map<std::uint8_t, int> counts;
        for (int y = stripe * 10; y < stripe * 10 + 10; ++y) {
            for (int x = 0; x < 100; ++x) {
                ++counts[banner.index[y * 100 + x]];
            }
        }
        EXPECT_GT(counts[expected[stripe]], 500) << "stripe " << stripe;
    }
}

}  // namespace
}  // namespace restest
