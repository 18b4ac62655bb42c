// The start screen while a comparison runs. /dev/zero against itself never ends and reports no
// length, so the bar is drawn at its full width again and again and the screen holds still.
#include "screen_test_support.h"
#include "shell/resource_ids.h"

namespace screentest {
namespace {

struct StartCase {
    const char* tail;
    const char* reference;
    bool version;
    bool names;
    bool help;
};

void PrintTo(const StartCase& startCase, std::ostream* out) {
    *out << startCase.tail;
}

class StartScreenTest : public ScreenTest, public ::testing::WithParamInterface<StartCase> {};

// The bar: a one-pixel black outline round a light-green fill, 300 pixels from x 100.
void ExpectFullBar(const Picture& shown) {
    EXPECT_EQ(CountColor(shown, {101, 6, 399, 14}, kBarColour), 298 * 8);
    EXPECT_EQ(CountColor(shown, {100, 5, 400, 6}, kBlack), 300);
    EXPECT_EQ(CountColor(shown, {100, 14, 400, 15}, kBlack), 300);
    EXPECT_EQ(CountColor(shown, {100, 5, 101, 15}, kBlack), 10);
    EXPECT_EQ(CountColor(shown, {399, 5, 400, 15}, kBlack), 10);
}

TEST_P(StartScreenTest, ShowsFrameBarWaitingTextAndWhatTheSwitchesLeave) {
    const StartCase& startCase = GetParam();
    Start(startCase.tail);
    WaitBar();
    ExpectScreen(startCase.reference);

    Picture shown = Shown();
    ExpectFullBar(shown);
    EXPECT_GT(CountColor(shown, {95, 1, 405, 19}, kFrameColour), 2 * (310 + 18));
    // Round the bar, inside the frame, the hatch lies over the texture.
    EXPECT_GT(CountColor(shown, {97, 3, 100, 17}, kHatchColour), 0);
    EXPECT_GT(CountColor(shown, {400, 3, 403, 17}, kHatchColour), 0);
    EXPECT_GT(CountColor(shown, {100, 20, shown.width, 40}, kWaitingColour), 20);
    ExpectTexture(shown, {0, 0, 93, 40});  // no picture, no status line

    EXPECT_EQ(CountColor(shown, {20, 40, shown.width, 60}, kNamesColour) > 20, startCase.version);
    EXPECT_EQ(CountColor(shown, {20, 60, shown.width, 80}, kNamesColour) > 20, startCase.names);
    EXPECT_EQ(CountColor(shown, {20, 80, shown.width, 100}, kNamesColour) > 20, startCase.names);
    EXPECT_EQ(CountColor(shown, {0, 100, shown.width, 140}, kNamesColour), 0);
    ExpectHelpOrLogo(shown, startCase.help);

    EXPECT_TRUE(IsEnabled(programState.stopButton));
    EXPECT_FALSE(IsEnabled(programState.closeButton));
    EXPECT_TRUE(programState.workerRunning);
    EXPECT_FALSE(programState.compareDone);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, StartScreenTest,
    ::testing::Values(StartCase{"/dev/zero /dev/zero", "start", true, true, false},
                      // The result switch changes nothing before the result.
                      StartCase{"/dev/zero /dev/zero -ns", "start", true, true, false},
                      StartCase{"-ni /dev/zero /dev/zero", "start_ni", false, true, false},
                      StartCase{"/dev/zero -nn /dev/zero", "start_nn", true, false, false},
                      StartCase{"-ns -nn -ni /dev/zero /dev/zero", "start_bare", false, false,
                                false},
                      StartCase{"/? /dev/zero /dev/zero", "start_help", true, true, true},
                      StartCase{"/dev/zero /dev/zero -?", "start_help", true, true, true}));

}  // namespace
}  // namespace screentest
