// The real dublorex binary on Xvfb when its window goes without the close box: destroyed by
// another client (a window manager may do the same), the program ends as after the close box,
// with status 0, whether its worker runs or is done; its connection killed (xkill, the server
// gone), Xlib's report and status 1.
#include <gtest/gtest.h>

#include "linux_program_test.h"
#include "program_scenarios.h"

namespace {

namespace ps = program_screens;
namespace scenarios = program_scenarios;

class WindowGoneE2eTest : public desktop::LinuxProgramTest {
  protected:
    std::string Log() const { return desktop::ReadFile(LogPath("dublorex")); }
};

TEST_F(WindowGoneE2eTest, DestroyedByAnotherClientDuringAComparisonEndsWithZero) {
    scenarios::WindowGoneDuringComparison(
        Runner(), "/dev/zero",
        [this](const desktop::WindowPlace& window) {
            ASSERT_TRUE(desktop::DestroyFromOutside(Display(), window.id));
        },
        "another client destroyed it");
}

TEST_F(WindowGoneE2eTest, DestroyedByAnotherClientOnTheResultScreenEndsWithZero) {
    std::filesystem::path first = WriteFile("one.txt", "same\n");
    std::filesystem::path second = WriteFile("two.txt", "same\n");
    scenarios::ProgramRunner runner = Runner();
    auto program = runner.start({first.string(), second.string()});
    desktop::ScreenImage client =
        ps::WaitForClient(Display(), ps::ResultShown, scenarios::kScreenTimeout);
    ASSERT_TRUE(ps::ResultShown(client));
    std::optional<desktop::WindowPlace> window = desktop::FindWindow(Display(), ps::kTitle);
    ASSERT_TRUE(window.has_value());

    ASSERT_TRUE(desktop::DestroyFromOutside(Display(), window->id));
    std::optional<desktop::ExitStatus> status = program->WaitFor(scenarios::kExitTimeout);
    ASSERT_TRUE(status.has_value()) << "still running " << scenarios::kExitTimeout.count()
                                    << " s after another client destroyed its window";
    EXPECT_EQ(*status, 0);
}

TEST_F(WindowGoneE2eTest, KilledConnectionEndsWithXlibsReportAndOne) {
    scenarios::ProgramRunner runner = Runner();
    auto program = runner.start({"/dev/zero", "/dev/zero"});
    desktop::ScreenImage running =
        ps::WaitForClient(Display(), ps::ComparisonRunning, scenarios::kScreenTimeout);
    ASSERT_TRUE(ps::ComparisonRunning(running));
    std::optional<desktop::WindowPlace> window = desktop::FindWindow(Display(), ps::kTitle);
    ASSERT_TRUE(window.has_value());

    ASSERT_TRUE(desktop::KillClientOf(Display(), window->id));
    std::optional<desktop::ExitStatus> status = program->WaitFor(scenarios::kExitTimeout);
    ASSERT_TRUE(status.has_value()) << "still running after its connection was killed";
    EXPECT_EQ(*status, 1);
    EXPECT_NE(Log().find("X connection to " + Display() + " broken"), std::string::npos) << Log();
}

}  // namespace
