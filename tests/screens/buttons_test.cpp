// The buttons through a run, and every way of stopping and closing.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "screen_test_support.h"
#include "shell/resource_ids.h"

namespace screentest {
namespace {

using std::chrono::steady_clock;

void PostCommand(Program& program, int id, int notification) {
    PostMessageA(program.Window(), WM_COMMAND, MAKEWPARAM(id, notification), 0);
}

TEST_F(ScreenTest, ButtonsAreEnabledAtCreationThenFollowTheRun) {
    Program& program = StartHeldAtCreation("/dev/zero /dev/zero");
    EXPECT_TRUE(StopEnabledAtCreation());
    EXPECT_TRUE(CloseEnabledAtCreation());
    LetCreationFinish();

    // While the worker compares, only Stop can be used.
    WaitBar();
    EXPECT_TRUE(IsEnabled(programState.stopButton));
    EXPECT_FALSE(IsEnabled(programState.closeButton));
    // A click on the disabled Close does nothing.
    ASSERT_TRUE(program.ClickControl(IDC_CLOSE));
    ASSERT_TRUE(program.WaitIdle());
    EXPECT_FALSE(programState.abortRequested);

    // After the result, only Close.
    ASSERT_TRUE(program.ClickControl(IDC_STOP));
    WaitVerdict();
    EXPECT_FALSE(IsEnabled(programState.stopButton));
    EXPECT_TRUE(IsEnabled(programState.closeButton));
    EXPECT_EQ(programState.compareResult, ResultAborted);
}

TEST_F(ScreenTest, StopBeforeTheFirstPaintAbortsTheComparisonBeforeAnyByteIsRead) {
    // Whatever the worker reads from the pipe is gone from it; what is left shows it read nothing.
    MakeFifo("pipe");
    int pipe = open("pipe", O_RDWR | O_NONBLOCK);
    ASSERT_GE(pipe, 0);
    ASSERT_EQ(write(pipe, "0123456789", 10), 10);

    Program& program = StartHeldAtCreation("pipe same2");
    ASSERT_TRUE(program.ClickControl(IDC_STOP));
    LetCreationFinish();
    WaitVerdict();
    EXPECT_EQ(programState.compareResult, ResultAborted);
    ExpectScreen("result_aborted_before_paint");
    char left[16];
    EXPECT_EQ(read(pipe, left, sizeof left), 10);
    close(pipe);
}

TEST_F(ScreenTest, NoFileIsTouchedBeforeTheFirstPaint) {
    Program& program = StartHeldAtCreation("same1 same2");
    EXPECT_FALSE(programState.workerRunning);
    EXPECT_EQ(programState.workerThread, nullptr);
    EXPECT_EQ(OpenDescriptorsOn("same1"), 0);
    LetCreationFinish();
    WaitVerdict();
    EXPECT_EQ(programState.compareResult, ResultIdentical);
    EXPECT_EQ(OpenDescriptorsOn("same1"), 0);
    (void)program;
}

TEST_F(ScreenTest, CloseCommandDuringTheComparisonStopsItAndKeepsTheWindow) {
    Program& program = Start("/dev/zero /dev/zero");
    WaitBar();
    PostCommand(program, IDC_CLOSE, BN_CLICKED);
    WaitVerdict();
    EXPECT_NE(program.Window(), nullptr);
    EXPECT_EQ(programState.compareResult, ResultAborted);
    ExpectScreen("result_aborted");

    // The second click closes.
    ASSERT_TRUE(program.ClickControl(IDC_CLOSE));
    EXPECT_EQ(program.WaitExit(), 0);
}

TEST_F(ScreenTest, CommandsWithANotificationOtherThanClickedChangeNothing) {
    Program& program = Start("/dev/zero /dev/zero");
    WaitBar();
    PostCommand(program, IDC_STOP, 1);
    PostCommand(program, IDC_CLOSE, 1);
    PostCommand(program, 999, BN_CLICKED);
    ASSERT_TRUE(program.WaitIdle());
    EXPECT_FALSE(programState.abortRequested);
    EXPECT_TRUE(programState.workerRunning);

    ASSERT_TRUE(program.ClickControl(IDC_STOP));
    WaitVerdict();
    PostCommand(program, IDC_CLOSE, 1);
    ASSERT_TRUE(program.WaitIdle());
    EXPECT_NE(program.Window(), nullptr);
}

TEST_F(ScreenTest, CloseBoxDuringTheComparisonEndsAtOnceAndTheWorkerReleasesTheBitmaps) {
    Program& program = Start("/dev/zero /dev/zero");
    WaitBar();
    auto running = winplat::headless::CountHandles();
    program.CloseFromTitleBar();
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_EQ(program.Window(), nullptr);
    // The worker, told to stop, ends by itself and lets go of what it shared with the window:
    // the names first, then the bitmaps. Its brush goes too.
    ASSERT_TRUE(program.WaitUntil(
        [&] { return winplat::headless::CountHandles().bitmaps == running.bitmaps - 5; }));
    auto after = winplat::headless::CountHandles();
    EXPECT_EQ(after.brushes, running.brushes - 1);
    EXPECT_EQ(after.windows, 0u);
    EXPECT_EQ(after.threads, 0u);
    EXPECT_EQ(after.files, 0u);
    EXPECT_EQ(programState.argSlots[1], nullptr);
    EXPECT_EQ(programState.compareResult, ResultAborted);
}

TEST_F(ScreenTest, CloseBoxEndsPromptlyWhileTheWorkerIsStuckInARead) {
    // A pipe that has a writer (this test) but never gets a byte: the worker's first read waits
    // for ever.
    MakeFifo("pipe");
    int writer = open("pipe", O_RDWR);
    ASSERT_GE(writer, 0);
    Program& program = Start("pipe same2");
    WaitFirstPaint();
    ASSERT_TRUE(program.WaitUntil([&] { return SomeThreadWaitsInARead("pipe", writer); }));
    EXPECT_TRUE(programState.workerRunning);
    auto running = winplat::headless::CountHandles();

    auto closing = steady_clock::now();
    program.CloseFromTitleBar();
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_LT(steady_clock::now() - closing, std::chrono::seconds(2));
    EXPECT_EQ(program.Window(), nullptr);
    // The worker still may use the bitmaps and the names: neither is released under it.
    EXPECT_NE(programState.argSlots[1], nullptr);
    EXPECT_EQ(winplat::headless::CountHandles().bitmaps, running.bitmaps);

    // Once its read returns, it sees the stop, does no window work and lets go of both.
    close(writer);
    ASSERT_TRUE(program.WaitUntil(
        [&] { return winplat::headless::CountHandles().bitmaps == running.bitmaps - 5; }));
    EXPECT_EQ(programState.argSlots[1], nullptr);
    EXPECT_EQ(programState.compareResult, ResultAborted);
    EXPECT_EQ(winplat::headless::CountHandles().files, 0u);
}

}  // namespace
}  // namespace screentest
