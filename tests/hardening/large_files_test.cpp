// Files of more than 4 GiB, read for real: sparse files whose holes read as zeros. The verdict must
// be right and the bar true at every progress point, growing to full, which a 32-bit length or
// pair count would break (the bar would jump back, or the length would wrap to a few kilobytes).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "compare/compare_worker.h"
#include "comparison_run.h"
#include "core/handle_table.h"
#include "file_test_support.h"

namespace hardening {
namespace {

// A little over 5 GiB, chosen so that the pass that meets both ends is a progress point: the last
// drawing then shows the bar full.
constexpr ULONGLONG kLength = 5368719999;
static_assert(kLength > (5ULL << 30) && (kLength + 1) % 20000 == 0);

class LargeFilesTest : public testing::Test {
  protected:
    // A file of kLength bytes, all holes but for `lastByte` at its end when it is not zero.
    std::string Sparse(const std::string& name, char lastByte = '\0') const {
        std::string path = dir_.Write(name, "");
        std::filesystem::resize_file(path, lastByte == '\0' ? kLength : kLength - 1);
        if (lastByte != '\0') {
            std::ofstream(path, std::ios::binary | std::ios::app).put(lastByte);
        }
        return path;
    }

    void ExpectTrueBarToFull(const ComparisonRun& run) const {
        ASSERT_EQ(run.points.size(), (kLength + 1) / 20000);
        LONG previous = 0;
        for (std::size_t index = 0; index < run.points.size(); ++index) {
            const ProgressPoint& point = run.points[index];
            ASSERT_EQ(point.pairCount, 20000 * (index + 1));
            ASSERT_EQ(point.shorterLength, kLength);
            const LONG width = ProgressBarWidth(point.pairCount, point.shorterLength);
            // The width is the whole part of 300 × pairs / length.
            ASSERT_LE(static_cast<ULONGLONG>(width) * kLength, point.pairCount * 300);
            ASSERT_GT(static_cast<ULONGLONG>(width + 1) * kLength, point.pairCount * 300);
            ASSERT_GE(width, previous) << "the bar never shrinks";
            previous = width;
        }
        EXPECT_EQ(previous, 300);
    }

    filetest::TempDir dir_;
};

TEST_F(LargeFilesTest, IdenticalSparseFilesOfFiveGibibytes) {
    ComparisonRun run = RunComparison(Sparse("first"), Sparse("second"));
    EXPECT_EQ(run.result, ResultIdentical);
    ExpectTrueBarToFull(run);
}

TEST_F(LargeFilesTest, SparseFilesOfFiveGibibytesDifferingInTheLastByte) {
    ComparisonRun run = RunComparison(Sparse("first"), Sparse("second", '\x01'));
    EXPECT_EQ(run.result, ResultDifferent);
    ExpectTrueBarToFull(run);
}

}  // namespace
}  // namespace hardening
