// The real dublorex binary on Xvfb under a limit on its address space, as `ulimit -v` sets one.
// What the program maps before it compares differs from machine to machine by megabytes: the C
// library maps the whole locale archive (as large as the locales generated there) for a locale
// named in the environment, fontconfig reads the configuration and caches of the fonts installed,
// the libraries differ in size. So each limit here is set from what the program itself needed on
// this machine to show its help screen (everything but the worker, its stack and its streams'
// buffers), measured first, and each lies well inside its band. Under a limit that leaves little
// room the program draws with the packaged face without asking fontconfig (which cannot be trusted
// to survive running out of memory), so the measure is taken under such a limit, the peak without
// one:
//   help + 4 MiB: the worker starts with the platform's 1 MiB stack (the C library's default 8 MiB
//                 would not fit) and the comparison ends with its verdict;
//   help + 256 KiB: the worker's stack cannot be reserved: the comparison is not performed;
//   help - 2 MiB: the window's pixels cannot be had: the window is not made and the program ends
//                 with status 1 (the band is as wide as the two pixel buffers, about 1.5 MiB).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "accessibility_bus.h"
#include "limited_runs.h"
#include "linux_program_test.h"
#include "program_scenarios.h"
#include "weston.h"

namespace {

namespace ps = program_screens;
namespace scenarios = program_scenarios;

class AddressSpaceE2eTest : public desktop::LinuxProgramTest {
  protected:
    std::vector<std::string> ExtraTools() const override { return {"prlimit"}; }

    // The peak of the program's address space in KiB, on its help screen under a limit as low as
    // the peak it has without one.
    long HelpScreenPeak() const {
        return HelpScreenPeakWith(Limited(HelpScreenPeakWith(Runner())));
    }

    // The peak of the program's address space in KiB, on its help screen as `runner` starts it.
    long HelpScreenPeakWith(const scenarios::ProgramRunner& runner) const {
        scenarios::StartedProgram help = scenarios::StartUntilShown(runner, {}, ps::HelpShown);
        EXPECT_TRUE(ps::HelpShown(help.client)) << "no help screen";
        std::ifstream status("/proc/" + std::to_string(help.program->Pid()) + "/status");
        long peak = 0;
        for (std::string field; status >> field;) {
            if (field == "VmPeak:") {
                status >> peak;
            }
        }
        scenarios::ClickButton(runner, ps::kCloseBox);
        scenarios::ExpectEndsWith(*help.program, 0, "Close on the help screen");
        EXPECT_GT(peak, 0);
        return peak;
    }

    // The runner that starts the program under a limit of `kib` KiB.
    scenarios::ProgramRunner Limited(long kib) const {
        scenarios::ProgramRunner runner = Runner();
        const std::string limit = "--as=" + std::to_string(kib * 1024);
        runner.start = [this, limit](const std::vector<std::string>& arguments) {
            return StartProgram(arguments, {}, {"prlimit", limit, "--"});
        };
        return runner;
    }

    // Every limit from `help` + `from` to `help` + `to` KiB in steps of `step`, with the program
    // started by `start` under each, all at once: none ends unsoundly.
    void ExpectSoundEndsFrom(
        long from, long to, long step,
        const std::function<std::unique_ptr<desktop::ChildProcess>(long, const std::string&)>&
            start,
        const std::string& expectedNotice) const {
        const long help = HelpScreenPeak();
        // The lowest limit leaves the library no room: the program says it goes without, alone
        // on the machine, however slow it is.
        {
            auto lowest = start(help + from, "lowest");
            const auto end = std::chrono::steady_clock::now() + scenarios::kScreenTimeout;
            while (desktop::ReadFile(LogPath("lowest")).find(expectedNotice) == std::string::npos &&
                   !lowest->WaitFor(std::chrono::milliseconds(50)) &&
                   std::chrono::steady_clock::now() < end) {
            }
            EXPECT_NE(desktop::ReadFile(LogPath("lowest")).find(expectedNotice), std::string::npos)
                << desktop::ReadFile(LogPath("lowest"));
        }
        std::vector<long> limits;
        for (long kib = help + from; kib <= help + to; kib += step) {
            limits.push_back(kib);
        }
        const std::vector<desktop::LimitedRun> runs = desktop::RunUnderLimits(
            limits, std::chrono::seconds(3), start,
            [this](const std::string& log) { return desktop::ReadFile(LogPath(log)); });
        for (const desktop::LimitedRun& run : runs) {
            EXPECT_EQ(desktop::UnsoundEnd(run), "");
        }
    }

    std::vector<std::string> TwoFiles() const {
        return {WriteFile("one.bin", "the same bytes\n").string(),
                WriteFile("two.bin", "the same byteS\n").string()};
    }
};

TEST_F(AddressSpaceE2eTest, ComparisonEndsWithItsVerdictUnderALowLimit) {
    const long help = HelpScreenPeak();
    scenarios::VerdictThenClose(Limited(help + 4096), TwoFiles(), ps::kDifferent, "limited");
}

TEST_F(AddressSpaceE2eTest, AWorkerThatCannotStartLeavesTheComparisonNotPerformed) {
    const long help = HelpScreenPeak();
    scenarios::VerdictThenClose(Limited(help + 256), TwoFiles(), ps::kNotPerformed, "no worker");
}

// From well below what the help screen needs to a little above it, in steps that cross every
// band (the libraries, fontconfig, the display, the window, the worker): never a signal (an abort
// of the C library or of an exception let out, a crash in a library), and an end with status 1
// says what failed in a line of the program's own. Runs that come up are ended after a moment.
TEST_F(AddressSpaceE2eTest, NoLimitEndsTheProgramWithASignalOrWithoutAWord) {
    const long help = HelpScreenPeak();
    for (long kib = help - 8192; kib <= help + 1024; kib += 512) {
        std::filesystem::remove(LogPath("limited"));
        auto program = StartProgram(
            TwoFiles(), {}, {"prlimit", "--as=" + std::to_string(kib * 1024), "--"}, "limited");
        const std::optional<desktop::ExitStatus> status = program->WaitFor(std::chrono::seconds(3));
        const std::string said = desktop::ReadFile(LogPath("limited"));
        if (!status) {
            continue;
        }
        // 127: the dynamic loader could not map a library; the program never ran.
        EXPECT_TRUE(*status == 0 || *status == 1 || *status == 127)
            << "status " << *status << " under " << kib << " KiB: " << said;
        if (*status == 1) {
            EXPECT_NE(said.find("dublorex: "), std::string::npos)
                << "status 1 without a word under " << kib << " KiB: " << said;
        }
    }
}

TEST_F(AddressSpaceE2eTest, AWindowThatCannotBeMadeEndsTheProgramWithStatusOne) {
    const long help = HelpScreenPeak();
    auto program = Limited(help - 2048).start(TwoFiles());
    scenarios::ExpectEndsWith(*program, 1, "the start with no memory for the window");
}

}  // namespace

// On weston, which draws no title bars: libdecor's plugin (pango's threads, each with its stack and
// malloc arena; fontconfig; GLib, which aborts when a thread cannot be made) takes some 176 MiB.
// From a little above what the window needs to that much above it, the program comes up without
// a title bar or ends with a line, never with a crash in the plugin.
TEST_F(AddressSpaceE2eTest, NoLimitBelowLibdecorsRoomEndsTheProgramWithASignal) {
    wayland_testing::WestonSetup setup;
    setup.logPath = LogPath("weston");
    wayland_testing::Weston weston(setup);
    ASSERT_TRUE(weston.Started());
    std::vector<std::string> environment = weston.ClientEnvironment();
    environment.insert(environment.end(), {"DISPLAY=", "DUBLOREX_BACKEND=wayland"});
    ExpectSoundEndsFrom(
        8192, 176 * 1024, 8192,
        [&](long kib, const std::string& log) {
            return StartProgram(TwoFiles(), environment,
                                {"prlimit", "--as=" + std::to_string(kib * 1024), "--"}, log);
        },
        "too little memory for libdecor");
}

// With an accessibility bus the module (ATK, its bridge, GLib, libdbus) takes some 7 MiB more, and
// GLib aborts when a block cannot be had: from what the window needs to well above what the module
// needs, in small steps, the program comes up or ends with a line, never with an abort in GLib.
TEST_F(AddressSpaceE2eTest, NoLimitBelowTheModulesRoomEndsTheProgramWithASignal) {
    if (!desktop::AccessibilityBus::Available()) {
        GTEST_SKIP() << "no dbus-daemon or " << desktop::AccessibilityBus::kLauncher;
    }
    const desktop::AccessibilityBus bus(Scratch(), LogPath("accessibility-bus"));
    ASSERT_TRUE(bus.Started()) << desktop::ReadFile(LogPath("accessibility-bus"));
    ExpectSoundEndsFrom(
        2048, 12 * 1024, 128,
        [&](long kib, const std::string& log) {
            return StartProgram(TwoFiles(), bus.Environment(),
                                {"prlimit", "--as=" + std::to_string(kib * 1024), "--"}, log);
        },
        "too little memory for the accessibility module");
}
