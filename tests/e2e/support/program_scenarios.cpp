/*
 * Plays whole sessions with the program as a person would: start a process through the runner,
 * poll the screen until a predicate accepts it, keep and check the screenshot, then click and wait
 * for the exit status. The screen checks and button boxes come from `program_screens`, the window
 * lookup and the click from `desktop`. The scenarios share no state besides the runner they are
 * given, and each starts its own process.
 */
#include "program_scenarios.h"

#include <gtest/gtest.h>

#include <thread>

namespace program_scenarios {
namespace ps = program_screens;
using desktop::ScreenImage;

namespace {

// On a timeout this still returns the last client image, perhaps an empty one, so callers must
// test the screen themselves.
ScreenImage WaitFor(const ProgramRunner& runner, bool (*ready)(const ScreenImage&)) {
    return ps::WaitForClient(runner.display, ready, kScreenTimeout);
}

// A failed ASSERT inside ClickButton leaves only ClickButton, so the exit is awaited even when the
// click failed.
void CloseAndExpectExitZero(const ProgramRunner& runner, desktop::ChildProcess& program) {
    ClickButton(runner, ps::kCloseBox);
    ExpectEndsWith(program, 0, "Close");
}

}  // namespace

StartedProgram StartUntilShown(const ProgramRunner& runner,
                               const std::vector<std::string>& arguments,
                               bool (*ready)(const ScreenImage&)) {
    StartedProgram started;
    started.program = runner.start(arguments);
    started.client = WaitFor(runner, ready);
    // Looked up once more after the wait, which hands back only the image; it stays empty if no
    // window has the title.
    started.window = desktop::FindWindow(runner.display, ps::kTitle);
    return started;
}

void ExpectEndsWith(desktop::ChildProcess& program, desktop::ExitStatus status,
                    const std::string& after) {
    std::optional<desktop::ExitStatus> ended = program.WaitFor(kExitTimeout);
    ASSERT_TRUE(ended.has_value())
        << "still running " << kExitTimeout.count() << " s after " << after;
    EXPECT_EQ(*ended, status);
}

// The window is looked up for each click, so a window that has moved since the screenshot is still
// hit.
void ClickButton(const ProgramRunner& runner, const desktop::Box& button) {
    std::optional<desktop::WindowPlace> window = desktop::FindWindow(runner.display, ps::kTitle);
    ASSERT_TRUE(window.has_value()) << "no window to click on";
    auto [x, y] = ps::ScreenPoint(*window, button);
    ASSERT_TRUE(desktop::Click(runner.display, x, y));
}

void HelpScreenThenClose(const ProgramRunner& runner) {
    auto program = runner.start({});
    ScreenImage client = WaitFor(runner, ps::HelpShown);
    runner.keep(client, "help");
    // Fatal, because the banner check in ShowsHelpScreen reads pixels without bounds checks and
    // needs a real image.
    ASSERT_TRUE(ps::HelpShown(client))
        << "no help screen within " << kScreenTimeout.count() << " s";
    EXPECT_TRUE(ps::ShowsHelpScreen(client));
    CloseAndExpectExitZero(runner, *program);
}

ScreenImage VerdictThenClose(const ProgramRunner& runner, const std::vector<std::string>& arguments,
                             const ps::Verdict& verdict, const std::string& what) {
    auto program = runner.start(arguments);
    ScreenImage client = WaitFor(runner, ps::ResultShown);
    runner.keep(client, what);
    // Not fatal: ASSERT needs a function returning void, and this one returns the image.
    EXPECT_TRUE(ps::ResultShown(client)) << "no result within " << kScreenTimeout.count() << " s";
    EXPECT_TRUE(ps::ShowsResultScreen(client, verdict));
    CloseAndExpectExitZero(runner, *program);
    return client;
}

void StopThenClose(const ProgramRunner& runner, const std::string& endlessFile,
                   const std::string& secondFile) {
    auto program = runner.start({endlessFile, secondFile.empty() ? endlessFile : secondFile});
    ScreenImage running = WaitFor(runner, ps::ComparisonRunning);
    runner.keep(running, "running");
    ASSERT_TRUE(ps::ShowsComparisonRunning(running));

    ClickButton(runner, ps::kStopBox);
    // ResultShown also accepts a completed comparison; only the check against kAborted asks for
    // the interrupted colour.
    ScreenImage aborted = WaitFor(runner, ps::ResultShown);
    runner.keep(aborted, "aborted");
    EXPECT_TRUE(ps::ShowsResultScreen(aborted, ps::kAborted));
    CloseAndExpectExitZero(runner, *program);
}

void CloseBoxDuringComparison(const ProgramRunner& runner, const std::string& endlessFile) {
    WindowGoneDuringComparison(runner, endlessFile, runner.closeBox, "the close box");
}

void WindowGoneDuringComparison(const ProgramRunner& runner, const std::string& endlessFile,
                                const std::function<void(const desktop::WindowPlace&)>& remove,
                                const std::string& how) {
    StartedProgram running =
        StartUntilShown(runner, {endlessFile, endlessFile}, ps::ComparisonRunning);
    ASSERT_TRUE(ps::ShowsComparisonRunning(running.client));
    ASSERT_TRUE(running.window.has_value());

    remove(*running.window);
    const auto deadline = std::chrono::steady_clock::now() + kExitTimeout;
    // Holds the latest lookup after the loop: empty if the window went, set if the deadline came
    // first.
    std::optional<desktop::WindowPlace> left;
    while ((left = desktop::FindWindow(runner.display, ps::kTitle)) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(left.has_value())
        << "the window is still there " << kExitTimeout.count() << " s after " << how;
    // This wait has its own kExitTimeout, so window and process together may take about 20 s.
    ExpectEndsWith(*running.program, 0, "the window went");
}

}  // namespace program_scenarios
