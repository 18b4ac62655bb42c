// Stop, Close and the close box at random moments of a run on long files: before the first paint,
// while the worker compares and draws, and after the verdict, with the window repainted now and
// then on the way. Every run must end in the screen its result calls for, or in an exit with
// status 0; after the exit every handle the run made is gone again, and nothing leaks.
//
// Each run is a process of its own (the program's state lives for the process): a child forked
// from this test, which reports back through a pipe. The moments come from a small generator whose
// start value is printed, so a failing run can be replayed:
//     DUBLOREX_CLOSING_START=<value> DUBLOREX_CLOSING_RUNS=<count> hardening_closing_tests
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "core/surface.h"
#include "screen_test_support.h"
#include "shell/main_window.h"
#include "shell/resource_ids.h"
#include "state/program_state.h"
#include "winplat/headless.h"
#include "winplat/png.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DUBLOREX_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DUBLOREX_LEAK_CHECK 1
#endif
#ifdef DUBLOREX_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace hardening {
namespace {

using screentest::Describe;
using screentest::HoldingWinMain;
using screentest::LetCreationFinish;
using screentest::SavePicture;
using screentest::WaitCreationHeld;
using screentest::WithoutSharedImages;
using std::chrono::steady_clock;
using winplat::headless::CountHandles;
using winplat::headless::HandleCounts;
using winplat::headless::Program;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr std::uint64_t kDefaultStart = 20261220;
constexpr int kDefaultRuns = 48;
constexpr std::size_t kFileLength = 32 << 20;
// The rows above the buttons: what the result screen draws itself.
constexpr int kScreenRows = 340;

// splitmix64: a plain generator that gives the same moments for the same start value everywhere.
class Moments {
  public:
    explicit Moments(std::uint64_t start) : state_(start) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A fraction in [0, 1).
    double Fraction() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }

  private:
    std::uint64_t state_;
};

enum class Action { None, Stop, Close, CloseBox };

const char* Name(Action action) {
    switch (action) {
        case Action::None:
            return "nothing";
        case Action::Stop:
            return "Stop";
        case Action::Close:
            return "Close";
        case Action::CloseBox:
            return "the close box";
    }
    return "?";
}

struct Plan {
    Action action;
    double actAfter;      // milliseconds after the first paint; 0: while the window is being made
    double uncoverAfter;  // a repaint of the whole window this long after it exists; < 0: none
};

// What a run's child found, sent back whole through a pipe.
struct Report {
    char phase;  // where the run was when the user acted: 'B' before the first paint, 'D' during
                 // the comparison, 'E' after it
    int exitStatus;      // WinMain's result; -1 when it did not return in time
    int result;          // compareResult once the worker ended; -1 when none ran to its end
    bool stopRequested;  // abortRequested at that time
    double comparing;    // milliseconds from the window's existence to compareDone
    char failure[240];   // empty when everything held
};

void Fail(Report& report, const std::string& what) {
    if (report.failure[0] == '\0') {
        std::snprintf(report.failure, sizeof report.failure, "%s", what.c_str());
    }
}

// Rows 0 to kScreenRows - 1 of a reference picture of the screen tests, with rows 60 to 99 (the two
// names) from another; the names are "same1" and "same2" in both.
std::unique_ptr<winplat::Surface> ReferenceScreen(const char* name, const char* namesFrom) {
    auto load = [](const char* file) {
        return winplat::LoadSurfacePng(
            (std::string(DUBLOREX_SCREEN_REFERENCES) + "/" + file + ".png").c_str());
    };
    auto screen = load(name);
    auto names = load(namesFrom);
    if (screen == nullptr || names == nullptr) {
        return nullptr;
    }
    for (int y = 60; y < 100; ++y) {
        std::memcpy(screen->Row(y), names->Row(y), sizeof(std::uint32_t) * screen->Width());
    }
    return screen;
}

int DifferingPixels(const winplat::headless::Picture& shown, const winplat::Surface& expected) {
    if (shown.width != expected.Width() || shown.height != expected.Height()) {
        return -1;
    }
    int differing = 0;
    for (int y = 0; y < kScreenRows; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            differing += shown.At(x, y) != expected.Pixel(x, y) ? 1 : 0;
        }
    }
    return differing;
}

void Act(const Program& program, Action action) {
    switch (action) {
        case Action::None:
            break;
        case Action::Stop:
            program.ClickControl(IDC_STOP);
            break;
        case Action::Close:
            program.ClickControl(IDC_CLOSE);
            break;
        case Action::CloseBox:
            program.CloseFromTitleBar();
            break;
    }
}

// The result screen is up: it must be the one for the result, with only Close enabled; Close then
// ends the program.
void CheckVerdict(Program& program, Report& report, int run) {
    if (WaitForSingleObject(programState.workerThread, 10000) != WAIT_OBJECT_0 ||
        !program.WaitIdle()) {
        Fail(report, "the worker or the window did not settle after the verdict");
        return;
    }
    report.result = programState.compareResult;
    report.stopRequested = programState.abortRequested;
    const auto identical = ReferenceScreen("result_identical", "result_identical");
    const auto aborted = ReferenceScreen("result_aborted", "result_identical");
    const winplat::Surface* expected = report.result == ResultIdentical ? identical.get()
                                       : report.result == ResultAborted ? aborted.get()
                                                                        : nullptr;
    if (expected == nullptr) {
        Fail(report, "result " + std::to_string(report.result) + " or its reference picture");
        return;
    }
    const auto shown = program.Snapshot();
    if (int differing = DifferingPixels(shown, *expected); differing != 0) {
        const std::string path =
            std::string(DUBLOREX_CLOSING_ACTUAL) + "/run-" + std::to_string(run) + ".png";
        std::filesystem::create_directories(DUBLOREX_CLOSING_ACTUAL);
        SavePicture(shown, path);
        Fail(report, std::to_string(differing) + " pixels off the result screen; shown: " + path);
    }
    if (IsWindowEnabled(programState.stopButton) || !IsWindowEnabled(programState.closeButton)) {
        Fail(report, "after the verdict only Close is enabled");
    }
    program.ClickControl(IDC_CLOSE);
}

// One run, in the child: start, act at the planned moment, follow the program to its end.
Report RunOnce(const Plan& plan, int run) {
    Report report{};
    report.exitStatus = -1;
    report.result = -1;
    GetStockObject(WHITE_BRUSH);
    for (int color = COLOR_SCROLLBAR; color <= COLOR_MENUBAR; ++color) {
        GetSysColorBrush(color);
    }
    const HandleCounts before = CountHandles();

    const bool held = plan.actAfter == 0;
    Program program(held ? HoldingWinMain : WinMain, "same1 same2");
    if (held) {
        if (!WaitCreationHeld(std::chrono::seconds(10))) {
            Fail(report, "no window");
            return report;
        }
    } else if (!program.WaitUntil([&] { return program.Window() != nullptr; })) {
        Fail(report, "no window");
        return report;
    }
    const auto shown = steady_clock::now();
    const auto at = [&](double milliseconds) {
        return shown +
               std::chrono::duration_cast<steady_clock::duration>(Milliseconds(milliseconds));
    };
    if (plan.uncoverAfter >= 0) {
        std::this_thread::sleep_until(at(plan.uncoverAfter));
        program.Uncover();
    }
    std::this_thread::sleep_until(at(plan.actAfter));
    report.phase = programState.mainWindow == nullptr ? 'B' : !programState.compareDone ? 'D' : 'E';
    Act(program, plan.action);
    if (held) {
        LetCreationFinish();
    }
    const auto exited = [&] { return program.WaitExit(std::chrono::milliseconds(0)).has_value(); };

    // The close box ends the program whatever it is doing; Stop and Close show a verdict, unless
    // Close came before the worker existed or after its verdict.
    if (plan.action != Action::CloseBox) {
        if (!program.WaitIdle() ||
            !program.WaitUntil([&] { return exited() || programState.compareDone; },
                               std::chrono::seconds(60))) {
            Fail(report, "neither an exit nor a verdict");
            return report;
        }
        report.comparing = Milliseconds(steady_clock::now() - shown).count();
        if (!exited()) {
            CheckVerdict(program, report, run);
        }
    }
    // An end that hangs shows as no exit status; how long a prompt end takes is the machine's.
    report.exitStatus = program.WaitExit().value_or(-1);

    // The worker, if one still runs, ends by itself and lets go of what it shared.
    const auto deadline = steady_clock::now() + std::chrono::seconds(10);
    while (WithoutSharedImages(CountHandles()) != WithoutSharedImages(before) &&
           steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (const HandleCounts after = CountHandles();
        WithoutSharedImages(after) != WithoutSharedImages(before)) {
        Fail(report, "handles left after the exit: " + Describe(after) + " against " +
                         Describe(before) + " before the run");
    }
#ifdef DUBLOREX_LEAK_CHECK
    if (__lsan_do_recoverable_leak_check() != 0) {
        Fail(report, "memory leaked (see the report above)");
    }
#endif
    return report;
}

// Runs `plan` in a child process and gives its report; a child that crashed or was stopped by a
// sanitizer gives a report that says so.
Report RunInChild(const Plan& plan, int run) {
    int channel[2];
    if (pipe(channel) != 0) {
        Report report{};
        Fail(report, "no pipe");
        return report;
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        Report report = RunOnce(plan, run);
        ssize_t written = write(channel[1], &report, sizeof report);
        std::fflush(nullptr);
        _exit(written == static_cast<ssize_t>(sizeof report) ? 0 : 1);
    }
    close(channel[1]);
    Report report{};
    const ssize_t got = child > 0 ? read(channel[0], &report, sizeof report) : 0;
    close(channel[0]);
    int status = 0;
    if (child > 0) {
        waitpid(child, &status, 0);
    }
    if (got != static_cast<ssize_t>(sizeof report)) {
        report = Report{};
        report.exitStatus = -1;
        Fail(report, WIFSIGNALED(status)
                         ? "the run died of signal " + std::to_string(WTERMSIG(status))
                         : "the run ended with status " + std::to_string(WEXITSTATUS(status)));
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Fail(report, "the run ended with status " + std::to_string(WEXITSTATUS(status)) +
                         " (a sanitizer's report above)");
    }
    return report;
}

std::uint64_t FromEnvironment(const char* name, std::uint64_t otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::strtoull(value, nullptr, 10) : otherwise;
}

class ClosingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/dublorex-closing-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        ASSERT_EQ(chdir(folder_.c_str()), 0);
        std::string bytes(kFileLength, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<char>((i * 7) ^ (i >> 12));
        }
        for (const char* name : {"same1", "same2"}) {
            std::ofstream(name, std::ios::binary).write(bytes.data(), bytes.size());
        }
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string folder_;
};

TEST_F(ClosingTest, StopCloseAndTheCloseBoxAtAnyMomentEndWellEveryTime) {
    const std::uint64_t start = FromEnvironment("DUBLOREX_CLOSING_START", kDefaultStart);
    const int runs = static_cast<int>(FromEnvironment("DUBLOREX_CLOSING_RUNS", kDefaultRuns));

    // Runs left alone show how long the comparison takes on this machine and build; the quickest
    // of three is the least disturbed by whatever else the machine does.
    double comparing = 0;
    for (int calm = 0; calm < 3; ++calm) {
        const Report report = RunInChild({Action::None, 1, -1}, 0);
        ASSERT_STREQ(report.failure, "");
        ASSERT_EQ(report.result, ResultIdentical);
        ASSERT_EQ(report.exitStatus, 0);
        comparing = calm == 0 ? report.comparing : std::min(comparing, report.comparing);
    }
    const double span = comparing * 1.25;
    std::printf(
        "closing at any moment: start value %llu, %d runs over %.1f ms (a calm run "
        "compares in %.1f ms)\n",
        static_cast<unsigned long long>(start), runs, span, comparing);

    Moments moments(start);
    int phases[3] = {};
    for (int run = 1; run <= runs; ++run) {
        Plan plan;
        plan.action = static_cast<Action>(1 + moments.Next() % 3);
        // One run in eight acts while the window is being made, before its first paint; the others
        // at a moment after the first paint, up to a little past the calm run's verdict.
        plan.actAfter = moments.Next() % 8 == 0 ? 0 : moments.Fraction() * span;
        plan.uncoverAfter = moments.Next() % 2 == 0 ? moments.Fraction() * plan.actAfter : -1;
        const Report report = RunInChild(plan, run);
        SCOPED_TRACE("run " + std::to_string(run) + " of start value " + std::to_string(start) +
                     ": " + Name(plan.action) + " after " + std::to_string(plan.actAfter) +
                     " ms, phase " + std::string(1, report.phase));
        phases[report.phase == 'B' ? 0 : report.phase == 'D' ? 1 : 2] += 1;
        EXPECT_STREQ(report.failure, "");
        EXPECT_EQ(report.exitStatus, 0);
        if (report.result == ResultAborted) {
            EXPECT_TRUE(report.stopRequested);
        }
        // A stop before the first paint comes before the comparison's first pass.
        if (plan.action == Action::Stop && report.phase == 'B') {
            EXPECT_EQ(report.result, ResultAborted);
        }
    }
    std::printf("moments hit: %d before the first paint, %d during the comparison, %d after it\n",
                phases[0], phases[1], phases[2]);
}

}  // namespace
}  // namespace hardening
