// The layer's rectangle arithmetic: what each helper makes, and the one rule for empty results.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>

#include "core/rect.h"

// GoogleTest finds this by argument-dependent lookup, so it stands in RECT's own global namespace
// and not in the unnamed one below; a failed check then prints the four edges.
void PrintTo(const RECT& r, std::ostream* out) {
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

// EXPECT_EQ needs this. It compares edges alone, so two empty rectangles at different places are
// unequal: {7, 7, 7, 9} does not pass for kNone.
bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace {

using winplat::Contains;
using winplat::Inset;
using winplat::Intersect;
using winplat::IsEmpty;
using winplat::Offset;
using winplat::Saturated;
using winplat::Unite;

constexpr RECT kNone{0, 0, 0, 0};

TEST(Rect, IntersectAndUniteHandBackEmptyResultsAsNone) {
    struct Case {
        const char* what;
        RECT a;
        RECT b;
        RECT both;
        RECT united;
    };
    // Right and bottom are exclusive, so rectangles that share the edge x = 10 have an
    // intersection from 10 to 10, which is empty. An empty operand adds nothing to a union,
    // however far away: {5, 5, 8, 8} stays as it is.
    const Case cases[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, {0, 0, 20, 20}},
        {"nested", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}},
        {"side by side", {0, 0, 10, 10}, {10, 0, 20, 10}, kNone, {0, 0, 20, 10}},
        {"apart", {0, 0, 2, 2}, {30, 40, 50, 60}, kNone, {0, 0, 50, 60}},
        {"one empty far away", {5, 5, 8, 8}, {100, 100, 100, 200}, kNone, {5, 5, 8, 8}},
        {"the other empty far away", {100, 100, 90, 90}, {5, 5, 8, 8}, kNone, {5, 5, 8, 8}},
        {"both empty", {7, 7, 7, 9}, {40, 40, 30, 30}, kNone, kNone},
        {"inverted", {10, 10, 0, 0}, {0, 0, 10, 10}, kNone, {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both orders are checked, since neither result may depend on which operand comes first.
        EXPECT_EQ(Intersect(c.a, c.b), c.both);
        EXPECT_EQ(Intersect(c.b, c.a), c.both);
        EXPECT_EQ(Unite(c.a, c.b), c.united);
        EXPECT_EQ(Unite(c.b, c.a), c.united);
    }
}

TEST(Rect, OffsetAndInsetMoveEdgesAndKeepEmptyAsNone) {
    EXPECT_EQ(Offset({1, 2, 3, 4}, {10, -20}), (RECT{11, -18, 13, -16}));
    EXPECT_EQ(Offset({5, 5, 5, 9}, {10, 10}), kNone);
    EXPECT_EQ(Inset({10, 20, 30, 26}, 2), (RECT{12, 22, 28, 24}));
    EXPECT_EQ(Inset({10, 20, 30, 24}, 2), kNone);  // the rows meet
    // A negative inset grows the rectangle: 10 + -1 = 9 on the left, 12 - -1 = 13 on the right.
    EXPECT_EQ(Inset({10, 20, 12, 22}, -1), (RECT{9, 19, 13, 23}));
}

TEST(Rect, ContainsPixelsAndRectangles) {
    const RECT box{2, 3, 6, 8};
    EXPECT_TRUE(Contains(box, POINT{2, 3}));
    // The last pixel inside, one short of right 6 and bottom 8.
    EXPECT_TRUE(Contains(box, POINT{5, 7}));
    EXPECT_FALSE(Contains(box, POINT{6, 7}));  // right and bottom are outside
    EXPECT_FALSE(Contains(box, POINT{5, 8}));
    EXPECT_FALSE(Contains(kNone, POINT{0, 0}));
    EXPECT_TRUE(Contains(box, box));
    EXPECT_TRUE(Contains(box, RECT{3, 4, 5, 6}));
    EXPECT_FALSE(Contains(box, RECT{1, 4, 5, 6}));
    EXPECT_FALSE(Contains(box, RECT{3, 4, 7, 6}));
    EXPECT_TRUE(Contains(box, RECT{100, 100, 100, 100}));  // nothing of it lies outside
}

TEST(Rect, SaturatedKeepsThePartInsideAnyRectangle) {
    const RECT surface{0, 0, 60, 40};
    // 2 to the power 40, far outside a 32-bit LONG. The shift is done in 64 bits, as an int would
    // overflow.
    const std::int64_t far = std::int64_t{1} << 40;
    struct Case {
        std::int64_t left, top, right, bottom;
        RECT inside;
    };
    // Plain truncation to 32 bits would turn far and far + 8 into 0 and 8 and put a rectangle on
    // the surface that belongs far to its right.
    const Case cases[] = {
        {-far, -far, far, far, surface},
        {-far, 10, 20, far, {0, 10, 20, 40}},
        {far, 0, far + 8, 10, kNone},  // past the right edge, wider than LONG can hold
        {-far - 8, 0, -far, 10, kNone},
        {std::int64_t{INT_MAX} - 3, 0, std::int64_t{INT_MAX} + 5, 10, kNone},
        {5, 5, 4, 9, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.left << ", " << c.top << ", " << c.right << ", " << c.bottom);
        EXPECT_EQ(Intersect(Saturated(c.left, c.top, c.right, c.bottom), surface), c.inside);
    }
    EXPECT_FALSE(IsEmpty(Saturated(-far, -far, far, far)));
    // With both edges past the same limit no width is left, and the result is kNone itself, not an
    // empty rectangle at the limit.
    EXPECT_EQ(Saturated(far, 0, far + 8, 10), kNone);
}

}  // namespace
