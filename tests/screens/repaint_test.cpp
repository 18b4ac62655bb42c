// Repaints while the worker compares. Two pipes that this test feeds hold the worker where the
// test wants it: it reads what was written and then waits, drawing nothing meanwhile.
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "screen_test_support.h"

namespace screentest {
namespace {

class RepaintTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        MakeFifo("left");
        MakeFifo("right");
        // Read and write ends in one: the pipes have a writer before the worker opens them.
        left_ = open("left", O_RDWR);
        right_ = open("right", O_RDWR);
        ASSERT_GE(left_, 0);
        ASSERT_GE(right_, 0);
    }
    void TearDown() override {
        close(left_);
        close(right_);
        ScreenTest::TearDown();
    }

    // The same bytes into both pipes: `pairs` more pairs for the worker to read.
    void Feed(std::size_t pairs) {
        std::string bytes(pairs, 'x');
        ASSERT_EQ(write(left_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        ASSERT_EQ(write(right_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    int left_ = -1;
    int right_ = -1;
};

TEST_F(RepaintTest, RepaintCoversTextAndBarAndTheNextProgressPointDrawsTheBarWhole) {
    Program& program = Start("left right");
    WaitFirstPaint();
    // Two progress points, then the worker waits for more. A pipe has no length, so the bar is
    // drawn full.
    Feed(40000);
    WaitBar();
    ExpectScreen("repaint_before");
    EXPECT_GT(CountColor(Shown(), {100, 20, 300, 40}, kWaitingColour), 20);

    program.Uncover();
    ExpectScreen("repaint_covered");
    Picture covered = Shown();
    EXPECT_EQ(CountColor(covered, {0, 0, covered.width, covered.height}, kWaitingColour), 0);
    EXPECT_EQ(CountColor(covered, {0, 0, covered.width, covered.height}, kBarColour), 0);
    EXPECT_GT(CountColor(covered, {20, 40, covered.width, 100}, kNamesColour), 60);
    // No second worker, no second classification.
    EXPECT_EQ(programState.fileCount, 2);
    EXPECT_STREQ(programState.firstFileName, "left");

    Feed(20000);
    WaitBar();
    ExpectScreen("repaint_bar_back");
    EXPECT_EQ(CountColor(Shown(), {0, 0, covered.width, covered.height}, kWaitingColour), 0);

    // Both pipes end together: every pair was equal.
    close(left_);
    close(right_);
    left_ = right_ = -1;
    WaitVerdict();
    EXPECT_EQ(programState.compareResult, ResultIdentical);
}

}  // namespace
}  // namespace screentest
