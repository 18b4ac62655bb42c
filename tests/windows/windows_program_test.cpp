// Dublorex.exe under Wine, used as a person would: the help screen, the verdicts, Stop, Close and
// the close box of the title bar that Wine draws.
#include <gtest/gtest.h>

#include "program_scenarios.h"
#include "program_screens.h"
#include "wine_test.h"

namespace {

namespace scenarios = program_scenarios;

class WindowsProgramTest : public WineTest {
  protected:
    scenarios::ProgramRunner Runner() {
        return {
            Display(),
            [this](const std::vector<std::string>& arguments) { return StartDublorex(arguments); },
            [this](const desktop::WindowPlace& window) {
                // The close button sits at the right end of the caption, inside the frame.
                desktop::Click(Display(), window.outer.right - 13, window.outer.top + 12);
            },
            [this](const desktop::ScreenImage& image, const std::string& what) {
                Keep(image, what);
            },
            [this] { NudgePointer(); }};
    }
};

TEST_F(WindowsProgramTest, WithoutArgumentsShowsHelpAndCloseEndsWithZero) {
    scenarios::HelpScreenThenClose(Runner());
}

using scenarios::VerdictCase;

class WindowsVerdictTest : public WindowsProgramTest,
                           public testing::WithParamInterface<VerdictCase> {};

TEST_P(WindowsVerdictTest, ShowsVerdictAndCloseEndsWithZero) {
    const VerdictCase& c = GetParam();
    std::filesystem::path first = WriteFile(c.firstName, c.firstContents);
    std::filesystem::path second = Scratch() / c.secondName;
    if (c.secondContents)
        WriteFile(c.secondName, c.secondContents);
    scenarios::VerdictThenClose(Runner(), {WindowsPath(first), WindowsPath(second)}, *c.verdict,
                                c.name);
}

INSTANTIATE_TEST_SUITE_P(Files, WindowsVerdictTest, testing::ValuesIn(scenarios::kVerdictCases),
                         scenarios::VerdictCaseName);

TEST_F(WindowsProgramTest, StopDuringEndlessComparisonShowsAbortedScreen) {
    scenarios::StopThenClose(Runner(), "Z:\\dev\\zero");
}

TEST_F(WindowsProgramTest, CloseBoxDuringComparisonEndsAtOnceWithZero) {
    scenarios::CloseBoxDuringComparison(Runner(), "Z:\\dev\\zero");
}

}  // namespace
