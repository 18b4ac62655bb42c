// What the user's hand does to the push buttons: a press and a release inside clicks, with
// WM_COMMAND (id, BN_CLICKED) to the parent; a release elsewhere does not; a disabled button
// takes nothing; space clicks the button that has the focus, which a click gives it; Tab moves
// nothing.
#include <algorithm>

#include "sample_fixture.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kReportClicked = "command 201 0";

TEST_F(SampleTest, PressAndReleaseInsideClicksOnce) {
    program->Click(Middle(kSampleReportButton));
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_EQ(Commands(), Lines{kReportClicked});
    // The button's look is back to raised, and it keeps the focus.
    EXPECT_EQ(SendMessageA(Button(kSampleReportButton), BM_GETSTATE, 0, 0), BST_FOCUS);
}

struct Gesture {
    const char* name;
    POINT press;
    POINT release;
    bool clicks;
};

void PrintTo(const Gesture& c, std::ostream* out) {
    *out << c.name;
}

class GestureTest : public SampleTest, public testing::WithParamInterface<Gesture> {};

TEST_P(GestureTest, ClicksOnlyWhenPressAndReleaseAreInside) {
    const Gesture& gesture = GetParam();
    program->Press(gesture.press);
    program->Move(gesture.release);
    program->Release(gesture.release);
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_EQ(Commands(), gesture.clicks ? Lines{kReportClicked} : Lines{});
    // Whatever happened, the button is not left pressed.
    EXPECT_EQ(SendMessageA(Button(kSampleReportButton), BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, GestureTest,
    testing::Values(Gesture{"Inside", {200, 358}, {210, 360}, true},
                    Gesture{"ReleasedOutside", {200, 358}, {200, 300}, false},
                    Gesture{"ReleasedOnTheOtherButton", {200, 358}, {300, 358}, false},
                    Gesture{"PressedOutside", {200, 300}, {200, 358}, false},
                    Gesture{"PressedBetweenTheButtons", {250, 358}, {250, 358}, false},
                    // The thin frame is not part of the client area: no click there.
                    Gesture{"OnTheThinFrame", {155, 343}, {155, 343}, false}),
    [](const testing::TestParamInfo<Gesture>& info) { return std::string(info.param.name); });

TEST_F(SampleTest, DraggedOutTheButtonRisesAndBackInItSinksAgain) {
    HWND button = Button(kSampleReportButton);
    program->Press(Middle(kSampleReportButton));
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_TRUE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    program->Move({200, 200});
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_FALSE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    program->Move({170, 350});
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_TRUE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    program->Release({170, 350});
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_EQ(Commands(), Lines{kReportClicked});
}

TEST_F(SampleTest, DisabledButtonIgnoresMouseAndKeys) {
    HWND button = Button(kSampleReportButton);
    program->Click(Middle(kSampleReportButton));  // takes the focus
    ASSERT_TRUE(program->WaitIdle());
    EnableWindow(button, FALSE);
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_FALSE(IsWindowEnabled(button));
    EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0), 0);  // disabled, it lost the focus

    auto before = program->Snapshot();
    program->Press(Middle(kSampleReportButton));
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_EQ(program->Snapshot().pixels, before.pixels);  // no pressed look
    program->Release(Middle(kSampleReportButton));
    program->PressSpace();
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_EQ(Commands(), Lines{kReportClicked});  // only the click before

    EnableWindow(button, TRUE);
    program->Click(Middle(kSampleReportButton));
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_EQ(Commands(), (Lines{kReportClicked, kReportClicked}));
}

// A press or a space taken from the queue just before another thread disabled the button reaches
// it disabled (the program's worker disables Stop when the comparison ends). The button must not
// take it: a disabled button that held the mouse would swallow every later click of the window,
// and one left pushed would click on the next release of space.
TEST_F(SampleTest, InputThatReachesAButtonJustDisabledLeavesNoHoldOnIt) {
    HWND report = Button(kSampleReportButton);
    EnableWindow(report, FALSE);
    PostMessageA(report, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PostMessageA(report, WM_KEYDOWN, VK_SPACE, 1);
    ASSERT_TRUE(program->WaitIdle());
    program->Release(Middle(kSampleReportButton));
    ASSERT_TRUE(program->WaitIdle());
    EnableWindow(report, TRUE);
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_EQ(SendMessageA(report, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    EXPECT_EQ(Commands(), Lines{});

    EXPECT_TRUE(program->ClickControl(kSampleCloseButton));
    EXPECT_EQ(program->WaitExit(), kSampleExitCode);
}

TEST_F(SampleTest, EnableWindowRepaintsTheButtonAtOnce) {
    auto enabled = program->Snapshot();
    EXPECT_FALSE(EnableWindow(Button(kSampleReportButton), FALSE));  // was enabled
    ASSERT_TRUE(program->WaitIdle());
    auto disabled = program->Snapshot();
    EXPECT_NE(disabled.pixels, enabled.pixels);
    EXPECT_TRUE(EnableWindow(Button(kSampleReportButton), TRUE));  // was disabled
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_EQ(program->Snapshot().pixels, enabled.pixels);
}

TEST_F(SampleTest, SpaceWithoutAFocusedButtonClicksNothing) {
    // At the start the window itself has the focus, as the platform gives it on activation.
    program->PressSpace();
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_EQ(Commands(), Lines{});
    EXPECT_EQ(SendMessageA(Button(kSampleReportButton), BM_GETSTATE, 0, 0), 0);
    EXPECT_EQ(SendMessageA(Button(kSampleCloseButton), BM_GETSTATE, 0, 0), 0);
}

TEST_F(SampleTest, SpaceClicksTheFocusedButtonAndTabMovesNothing) {
    program->Click(Middle(kSampleReportButton));
    ASSERT_TRUE(program->WaitIdle());
    program->PressKey(VK_TAB);
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_EQ(SendMessageA(Button(kSampleReportButton), BM_GETSTATE, 0, 0), BST_FOCUS);
    EXPECT_EQ(SendMessageA(Button(kSampleCloseButton), BM_GETSTATE, 0, 0), 0);
    program->PressSpace();
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_EQ(Commands(), (Lines{kReportClicked, kReportClicked}));
}

TEST_F(SampleTest, CloseButtonEndsTheProgramWithItsQuitCode) {
    HWND window = program->Window();
    HWND report = Button(kSampleReportButton);
    EXPECT_TRUE(program->ClickControl(kSampleCloseButton));
    EXPECT_EQ(program->WaitExit(), kSampleExitCode);
    // The children went with their parent.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(report));
    auto lines = Reports().Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "command 202 0");
    EXPECT_EQ(lines.back(), "destroy");
}

TEST_F(SampleTest, CloseBoxSendsCloseThenDestroys) {
    program->CloseFromTitleBar();
    EXPECT_EQ(program->WaitExit(), kSampleExitCode);
    auto lines = Reports().Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "close");
    EXPECT_EQ(lines.back(), "destroy");
}

// A window that the window system destroyed on its own is destroyed in the program too: no close
// request that the program could refuse, WM_DESTROY, and the loop ends as the procedure asks.
TEST_F(SampleTest, WindowLostToTheWindowSystemIsDestroyedWithoutClose) {
    HWND window = program->Window();
    program->LoseWindow();
    EXPECT_EQ(program->WaitExit(), kSampleExitCode);
    EXPECT_FALSE(IsWindow(window));
    auto lines = Reports().Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "destroy");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "close"), 0);
}

}  // namespace
