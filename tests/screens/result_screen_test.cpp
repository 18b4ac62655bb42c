// The result screen for every outcome and with every switch, as the worker draws it when it ends.
#include "screen_test_support.h"
#include "shell/resource_ids.h"

namespace screentest {
namespace {

struct ResultCase {
    const char* tail;
    const char* reference;
    int result;
    bool version;
    bool names;
    bool message;
    bool help;
};

void PrintTo(const ResultCase& resultCase, std::ostream* out) {
    *out << resultCase.tail;
}

std::uint32_t MessageColor(int result) {
    switch (result) {
        case ResultIdentical:
            return kIdenticalColour;
        case ResultDifferent:
            return kDifferentColour;
        case ResultNotPerformed:
            return kNotPerformedColour;
        default:
            return kAbortedColour;
    }
}

class ResultScreenTest : public ScreenTest {
  protected:
    // Everything on the result screen that must be exact.
    void ExpectResultScreen(const ResultCase& resultCase) {
        Picture shown = Shown();
        bool aborted = resultCase.result == ResultAborted;
        RECT statusBand{100, 5, shown.width, 25};
        EXPECT_GT(CountColor(shown, statusBand, aborted ? kInterruptedColour : kCompletedColour),
                  20);
        EXPECT_EQ(CountColor(shown, statusBand, aborted ? kCompletedColour : kInterruptedColour),
                  0);

        std::uint32_t messageColor = MessageColor(resultCase.result);
        EXPECT_EQ(CountColor(shown, {20, 100, shown.width, 120}, messageColor) > 20,
                  resultCase.message);
        if (!resultCase.message) {
            EXPECT_EQ(CountColor(shown, {0, 0, shown.width, shown.height}, messageColor), 0);
        }

        // The check mark when the files were compared, the cross otherwise; round the figure the
        // texture is as it was, but for the two low bits the near-white surround takes.
        bool carriedOut =
            resultCase.result == ResultIdentical || resultCase.result == ResultDifferent;
        ExpectSrcAnd(shown, carriedOut ? programState.checkBitmap : programState.crossBitmap, 45, 5,
                     32, 32);

        EXPECT_EQ(CountColor(shown, {20, 40, shown.width, 60}, kNamesColour) > 20,
                  resultCase.version);
        EXPECT_EQ(CountColor(shown, {20, 60, shown.width, 80}, kNamesColour) > 20,
                  resultCase.names);
        EXPECT_EQ(CountColor(shown, {20, 80, shown.width, 100}, kNamesColour) > 20,
                  resultCase.names);

        // Nothing is left of the start screen: no frame, no bar, no waiting text.
        ExpectTexture(shown, {0, 0, shown.width, 5});
        ExpectTexture(shown, {300, 0, shown.width, 40});
        EXPECT_EQ(CountColor(shown, {0, 0, shown.width, shown.height}, kWaitingColour), 0);
        EXPECT_EQ(CountColor(shown, {0, 0, shown.width, shown.height}, kBarColour), 0);

        ExpectHelpOrLogo(shown, resultCase.help);

        EXPECT_FALSE(IsEnabled(programState.stopButton));
        EXPECT_TRUE(IsEnabled(programState.closeButton));
        EXPECT_EQ(programState.compareResult, resultCase.result);
        EXPECT_TRUE(programState.compareDone);
        EXPECT_FALSE(programState.workerRunning);
    }
};

class ResultCasesTest : public ResultScreenTest,
                        public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultCasesTest, ShowsVerdictPictureAndWhatTheSwitchesLeave) {
    Program& program = Start(GetParam().tail);
    WaitVerdict();
    ExpectResultScreen(GetParam());
    // With fewer than two names the worker draws its result at once, while the window's thread
    // may still be painting the buttons for the first time: whether their borders come before or
    // after the result's background is a matter of timing. Uncovering makes it the same each run.
    if (programState.fileCount < 2) {
        program.Uncover();
    }
    ExpectScreen(GetParam().reference);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ResultCasesTest,
    ::testing::Values(
        ResultCase{"same1 same2", "result_identical", ResultIdentical, true, true, true, false},
        ResultCase{"same1 other", "result_different", ResultDifferent, true, true, true, false},
        ResultCase{"same1 missing", "result_not_performed", ResultNotPerformed, true, true, true,
                   false},
        // A single name: nothing to compare, and no names drawn.
        ResultCase{"same1", "result_single_name", ResultNotPerformed, true, false, true, false},
        // Three names: the first is compared with the last.
        ResultCase{"same1 other same2", "result_three_names", ResultIdentical, true, true, true,
                   false},
        // Switches only: no help mode, but help on a comparison that was not performed.
        ResultCase{"-?", "result_help_alone", ResultNotPerformed, true, false, true, true},
        ResultCase{"-ns same1 same2", "result_ns", ResultIdentical, true, true, false, false},
        ResultCase{"same1 -nn same2", "result_nn", ResultIdentical, true, false, true, false},
        ResultCase{"same1 same2 -ni", "result_ni", ResultIdentical, false, true, true, false},
        // All three: only the status line and the picture tell the outcome.
        ResultCase{"-ns -nn -ni same1 other", "result_bare", ResultDifferent, false, false, false,
                   false},
        ResultCase{"/? same1 other", "result_help", ResultDifferent, true, true, true, true}));

TEST_F(ResultScreenTest, StopDuringTheComparisonShowsTheAbortedResult) {
    Program& program = Start("/dev/zero /dev/zero");
    WaitBar();
    ASSERT_TRUE(program.ClickControl(IDC_STOP));
    WaitVerdict();
    ExpectScreen("result_aborted");
    ExpectResultScreen({"", "", ResultAborted, true, true, true, false});
}

TEST_F(ResultScreenTest, RepaintAfterTheResultDrawsTheSameScreenAndButtons) {
    Program& program = Start("same1 other");
    WaitVerdict();
    // Unlike the worker's drawing, which has the buttons repaint their insides only, uncovering
    // repaints the buttons' borders too.
    program.Uncover();
    ExpectScreen("result_different_repainted");
    ExpectResultScreen({"", "", ResultDifferent, true, true, true, false});

    // A part of the window only, across the Stop button.
    RECT part{0, 300, 200, 375};
    program.Uncover(&part);
    ExpectScreen("result_different_repainted");
}

TEST_F(ResultScreenTest, CloseAfterTheResultEndsWithStatusZeroAndReleasesEverything) {
    Program& program = Start("same1 same2");
    WaitVerdict();
    // Painting releases all it makes: a repaint leaves the counts as they were.
    auto shown = winplat::headless::CountHandles();
    program.Uncover();
    ASSERT_TRUE(program.WaitIdle());
    EXPECT_EQ(winplat::headless::CountHandles(), shown);

    ASSERT_TRUE(program.ClickControl(IDC_CLOSE));
    EXPECT_EQ(program.WaitExit(), 0);
    auto after = winplat::headless::CountHandles();
    EXPECT_EQ(after.windows, 0u);
    EXPECT_EQ(after.threads, 0u);
    EXPECT_EQ(after.files, 0u);
    EXPECT_EQ(after.bitmaps, shown.bitmaps - 5);
    EXPECT_EQ(after.brushes, shown.brushes);
    EXPECT_EQ(after.pens, shown.pens);
    EXPECT_EQ(programState.argSlots[0], nullptr);
}

}  // namespace
}  // namespace screentest
