/*
 * Checks the arithmetic that takes logical coordinates to device pixels and back, at scales given
 * in 120ths. Scale is tried first by itself, edge by edge and then pixel by pixel in the other
 * direction. A Surface built on it then has to show the same rounding in its size, its fills and
 * its damage.
 */
#include <gtest/gtest.h>

#include "core/scale.h"
#include "core/surface.h"

namespace winplat {
namespace {

TEST(Scale, LogicalEdgesLandOnRoundedDevicePositions) {
    // Halves round up, towards positive infinity: 494 * 150 / 120 = 617.5 gives 618, and -3 * 180
    // / 120 = -4.5 gives -4.
    const struct {
        int units;
        std::int64_t edge;
        std::int64_t device;
    } cases[] = {
        {120, 494, 494}, {150, 494, 618}, {150, 375, 469}, {180, 494, 741}, {180, 375, 563},
        {180, 1, 2},     {180, 3, 5},     {240, 494, 988}, {180, -1, -1},   {180, -3, -4},
        {100, 5, 4},     {180, 0, 0},     {960, 7, 56},    {150, 2, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Scale::OfUnits(c.units).Device(c.edge), c.device)
            << c.edge << " at " << c.units << "/120";
    }
}

// Every device pixel belongs to exactly the logical pixel whose span holds it, so that shapes
// mapped edge by edge and pictures enlarged pixel by pixel agree.
TEST(Scale, EachDevicePixelBelongsToTheLogicalPixelWhoseSpanHoldsIt) {
    for (int units : {60, 120, 125, 150, 180, 210, 240, 300, 960}) {
        const Scale scale = Scale::OfUnits(units);
        for (std::int64_t pixel = -50; pixel < 200; ++pixel) {
            const std::int64_t logical = scale.Logical(pixel);
            // Below 120 units some logical pixels hold no device pixel, and Logical must pass them
            // over. At 60, edges 1 and 2 both land on 1, so pixel 1 belongs to logical pixel 2.
            if (scale.Device(logical) == scale.Device(logical + 1)) {
                ADD_FAILURE() << "an empty span at " << units;
            }
            EXPECT_LE(scale.Device(logical), pixel) << pixel << " at " << units;
            EXPECT_GT(scale.Device(logical + 1), pixel) << pixel << " at " << units;
        }
    }
}

TEST(Scale, ASurfaceHoldsTheDevicePixelsOfItsLogicalSize) {
    Surface surface(494, 375, 0x00FFFFFF, Scale::OfUnits(180));
    EXPECT_EQ(surface.Width(), 494);
    EXPECT_EQ(surface.DeviceWidth(), 741);
    EXPECT_EQ(surface.DeviceHeight(), 563);
    // At 1.5 the edges 10 and 11 land on 15 and 17 (16.5 rounded up), so one logical pixel fills
    // two by two device pixels.
    surface.Fill({10, 10, 11, 11}, 0x00123456);
    RECT damage;
    ASSERT_TRUE(surface.TakeDamage(damage));
    EXPECT_TRUE(Same(damage, {15, 15, 17, 17}));
    EXPECT_EQ(surface.Pixel(16, 16), 0x00123456u);
    EXPECT_EQ(surface.Pixel(17, 16), 0x00FFFFFFu);
    // A new scale puts the whole surface in the damage, not just what was drawn since the last
    // take.
    surface.Rescale(Scale::Whole(2), 0);
    EXPECT_EQ(surface.DeviceWidth(), 988);
    ASSERT_TRUE(surface.TakeDamage(damage));
    EXPECT_TRUE(Same(damage, surface.DeviceBounds()));
}

}  // namespace
}  // namespace winplat
