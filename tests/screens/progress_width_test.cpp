// The progress bar's width for a count of byte pairs out of the shorter length.
#include <gtest/gtest.h>

#include <string>

#include "compare/compare_worker.h"

namespace {

struct WidthCase {
    ULONGLONG pairCount;
    ULONGLONG shorterLength;
    LONG width;
};

// Named by its figures: "20000Of1000000".
std::string CaseName(const WidthCase& c) {
    return std::to_string(c.pairCount) + "Of" + std::to_string(c.shorterLength);
}

void PrintTo(const WidthCase& c, std::ostream* out) {
    *out << CaseName(c);
}

class ProgressWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ProgressWidthTest, IsTheShareOf300ClampedAtTheEnd) {
    EXPECT_EQ(ProgressBarWidth(GetParam().pairCount, GetParam().shorterLength), GetParam().width)
        << GetParam().pairCount << " of " << GetParam().shorterLength;
}

INSTANTIATE_TEST_SUITE_P(
    Points, ProgressWidthTest,
    ::testing::Values(WidthCase{20000, 1000000, 6}, WidthCase{40000, 1000000, 12},
                      WidthCase{980000, 1000000, 294}, WidthCase{1000000, 1000000, 300},
                      WidthCase{15000000, 20000000, 225}, WidthCase{20000000, 20000000, 300},
                      // The pass that meets the end of a file of 19 999 bytes.
                      WidthCase{20000, 19999, 300},
                      // Pairs that a 32-bit product would have wrapped.
                      WidthCase{4000000000ULL, 4294967295ULL, 279},
                      WidthCase{3ULL << 32, 4ULL << 32, 225},
                      // A file that grew while compared, or a length that says nothing.
                      WidthCase{60000, 20000, 300}, WidthCase{20000, 0, 300},
                      WidthCase{2000, 1ULL << 62, 0}),
    [](const testing::TestParamInfo<WidthCase>& info) { return CaseName(info.param); });

}  // namespace
