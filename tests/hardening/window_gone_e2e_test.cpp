// The real dublorex binary on Xvfb when its window goes without the close box: destroyed by
// another client (a window manager may do the same), the program ends as after the close box,
// with status 0, whether its worker runs or is done; its connection killed (xkill, the server
// gone), one line naming the server and status 1.
#include <gtest/gtest.h>

#include <filesystem>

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
    scenarios::StartedProgram shown =
        scenarios::StartUntilShown(Runner(), {first.string(), second.string()}, ps::ResultShown);
    ASSERT_TRUE(ps::ResultShown(shown.client));
    ASSERT_TRUE(shown.window.has_value());

    ASSERT_TRUE(desktop::DestroyFromOutside(Display(), shown.window->id));
    scenarios::ExpectEndsWith(*shown.program, 0, "another client destroyed its window");
}

TEST_F(WindowGoneE2eTest, KilledConnectionEndsWithOneLineAndOne) {
    std::filesystem::remove(LogPath("dublorex"));
    scenarios::StartedProgram running =
        scenarios::StartUntilShown(Runner(), {"/dev/zero", "/dev/zero"}, ps::ComparisonRunning);
    ASSERT_TRUE(ps::ComparisonRunning(running.client));
    ASSERT_TRUE(running.window.has_value());

    ASSERT_TRUE(desktop::KillClientOf(Display(), running.window->id));
    ASSERT_NO_FATAL_FAILURE(
        scenarios::ExpectEndsWith(*running.program, 1, "its connection was killed"));
    EXPECT_EQ(Log(), "dublorex: lost the connection to the X server " + Display() + "\n");
}

}  // namespace
