// The help screen: shown when the command line holds no token, and for as long as the program runs.
#include "screen_test_support.h"
#include "shell/resource_ids.h"

namespace screentest {
namespace {

class HelpScreenTest : public ScreenTest, public ::testing::WithParamInterface<const char*> {};

// An empty tail, and tails whose only word opens a quote that is never closed, store no token.
TEST_P(HelpScreenTest, ShowsTextureLogoHelpAndBannerOnly) {
    Start(GetParam());
    WaitFirstPaint();
    ExpectScreen("help");

    Picture shown = Shown();
    ExpectCopy(shown, programState.bannerBitmap, 30, 343, 100, 30);
    ExpectTexture(shown, {0, 0, 494, 140});  // no frame, no version line, no bar, no picture
    for (int line = 0; line < 10; ++line) {
        RECT band{20, 140 + 20 * line, 494, 160 + 20 * line};
        EXPECT_GT(CountColor(shown, band, kHelpColour), 20) << "help line " << line;
    }
    EXPECT_EQ(CountColor(shown, {0, 0, shown.width, shown.height}, kNamesColour), 0);

    EXPECT_FALSE(IsEnabled(programState.stopButton));
    EXPECT_TRUE(IsEnabled(programState.closeButton));
    EXPECT_EQ(programState.workerThread, nullptr);
    EXPECT_FALSE(programState.compareDone);
}

INSTANTIATE_TEST_SUITE_P(Tails, HelpScreenTest, ::testing::Values("", "\"same1", "ab\"cd ef"));

TEST_F(ScreenTest, HelpScreenStaysOnRepaintAndCloseEndsWithStatusZero) {
    Program& program = Start("");
    WaitFirstPaint();
    program.Uncover();
    ExpectScreen("help");
    EXPECT_FALSE(programState.compareDone);

    // A click on the disabled Stop changes nothing.
    ASSERT_TRUE(program.ClickControl(IDC_STOP));
    ASSERT_TRUE(program.WaitIdle());
    EXPECT_TRUE(program.Window() != nullptr);

    ASSERT_TRUE(program.ClickControl(IDC_CLOSE));
    EXPECT_EQ(program.WaitExit(), 0);
}

}  // namespace
}  // namespace screentest
