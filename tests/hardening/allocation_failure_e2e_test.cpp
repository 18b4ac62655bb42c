// The real dublorex binary on Xvfb with one of its allocations made to fail, as when memory runs
// out at that very point: the library failing_allocation.cpp, preloaded, makes the Nth `operator
// new` of the process throw. Whatever N is, the program never ends with a signal (an exception let
// out aborts it), and it either ends at once with status 1 and a line of its own that says why, or
// goes on to a screen and ends with status 0 when its window is closed from the title bar (it
// never hangs half made).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "accessibility_bus.h"
#include "linux_program_test.h"
#include "program_scenarios.h"
#include "x_window.h"

namespace {

namespace ps = program_screens;
namespace scenarios = program_scenarios;

// How many of the program's allocations fail in turn, spread evenly over all it makes from its
// start to the verdict: every part of the run gets some (the start, the window, the worker's
// comparison and its drawing, the result screen), at a cost a 2-core machine bears.
constexpr std::uint64_t kFailures = 40;
constexpr auto kUntilScreen = std::chrono::seconds(5);

class AllocationFailureE2eTest : public desktop::LinuxProgramTest {
  protected:
    std::vector<std::string> TwoFiles() const {
        return {WriteFile("one.bin", "the same bytes\n").string(),
                WriteFile("two.bin", "the same byteS\n").string()};
    }

    std::vector<std::string> Failing(std::uint64_t at) const {
        return {std::string("LD_PRELOAD=") + FAILING_ALLOCATION_LIBRARY,
                "FAILING_ALLOCATION_AT=" + std::to_string(at),
                "FAILING_ALLOCATION_COUNT=" + (Scratch() / "allocations").string()};
    }

    std::uint64_t AllocationsSoFar() const {
        std::ifstream count(Scratch() / "allocations", std::ios::binary);
        std::uint64_t calls = 0;
        count.read(reinterpret_cast<char*>(&calls), sizeof calls);
        return calls;
    }

    // Runs with `environment` added to each program's, one with none failing, then the sweep.
    void ExpectNoFailedAllocationEndsUnsoundly(const std::vector<std::string>& environment) const;
};

void AllocationFailureE2eTest::ExpectNoFailedAllocationEndsUnsoundly(
    const std::vector<std::string>& environment) const {
    const auto failing = [&](std::uint64_t at) {
        std::vector<std::string> entries = Failing(at);
        entries.insert(entries.end(), environment.begin(), environment.end());
        return entries;
    };
    // A run with none failing: how many the program makes until its verdict is shown.
    auto counted = StartProgram(TwoFiles(), failing(0), {}, "counted");
    const desktop::ScreenImage verdict =
        ps::WaitForClient(Display(), ps::ResultShown, scenarios::kScreenTimeout);
    ASSERT_TRUE(ps::ShowsResultScreen(verdict, ps::kDifferent));
    const std::uint64_t total = AllocationsSoFar();
    scenarios::ClickButton(Runner(), ps::kCloseBox);
    scenarios::ExpectEndsWith(*counted, 0, "Close");
    ASSERT_GT(total, kFailures);
    std::printf("%llu allocations until the verdict; every %llu-th made to fail\n",
                static_cast<unsigned long long>(total),
                static_cast<unsigned long long>(total / kFailures));

    for (std::uint64_t at = 1; at <= total; at += total / kFailures) {
        SCOPED_TRACE("allocation " + std::to_string(at) + " of " + std::to_string(total));
        std::filesystem::remove(LogPath("failing"));
        auto program = StartProgram(TwoFiles(), failing(at), {}, "failing");
        std::optional<desktop::ExitStatus> status;
        const auto deadline = std::chrono::steady_clock::now() + kUntilScreen;
        std::optional<desktop::WindowPlace> window;
        while (!(status = program->WaitFor(std::chrono::milliseconds(100))) &&
               std::chrono::steady_clock::now() < deadline) {
            window = desktop::FindWindow(Display(), ps::kTitle);
            if (window && ps::ResultShown(ps::WaitForClient(Display(), ps::ResultShown,
                                                            std::chrono::milliseconds(0)))) {
                break;
            }
        }
        if (!status) {
            // Up, on its result screen or not: the close box ends it.
            window = desktop::FindWindow(Display(), ps::kTitle);
            ASSERT_TRUE(window.has_value()) << "running without a window";
            desktop::RequestClose(Display(), window->id);
            status = program->WaitFor(scenarios::kExitTimeout);
            ASSERT_TRUE(status.has_value()) << "still running after the close box";
            EXPECT_EQ(*status, 0) << desktop::ReadFile(LogPath("failing"));
            continue;
        }
        const std::string said = desktop::ReadFile(LogPath("failing"));
        EXPECT_EQ(*status, 1) << said;
        EXPECT_EQ(said.rfind("dublorex: ", 0), 0u) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

TEST_F(AllocationFailureE2eTest, NoFailedAllocationEndsTheProgramWithASignalOrWithoutAWord) {
    ExpectNoFailedAllocationEndsUnsoundly({});
}

// With an accessibility bus the module loads at the first wait and mirrors the windows at each
// turn of the loop: some of the failures land there.
TEST_F(AllocationFailureE2eTest,
       NoFailedAllocationUnderAnAccessibilityBusEndsTheProgramWithASignal) {
    if (!desktop::AccessibilityBus::Available()) {
        GTEST_SKIP() << "no dbus-daemon or " << desktop::AccessibilityBus::kLauncher;
    }
    const desktop::AccessibilityBus bus(Scratch(), LogPath("accessibility-bus"));
    ASSERT_TRUE(bus.Started()) << desktop::ReadFile(LogPath("accessibility-bus"));
    ExpectNoFailedAllocationEndsUnsoundly(bus.Environment());
}

}  // namespace
