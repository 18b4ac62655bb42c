// The real dublorex binary on Xvfb under a limit on its address space, as `ulimit -v` sets one.
// What the program maps before it compares differs from machine to machine by megabytes: the C
// library maps the whole locale archive (as large as the locales generated there) for a locale
// named in the environment, fontconfig reads the configuration and caches of the fonts installed,
// the libraries differ in size. So each limit here is set from what the program itself needed on
// this machine to show its help screen (everything but the worker, its stack and its streams'
// buffers), measured first, and each lies well inside its band:
//   help + 4 MiB: the worker starts with the platform's 1 MiB stack (the C library's default 8 MiB
//                 would not fit) and the comparison ends with its verdict;
//   help + 256 KiB: the worker's stack cannot be reserved: the comparison is not performed;
//   help - 2 MiB: the window's pixels cannot be had: the window is not made and the program ends
//                 with status 1 (the band is as wide as the two pixel buffers, about 1.5 MiB).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "linux_program_test.h"
#include "program_scenarios.h"

namespace {

namespace ps = program_screens;
namespace scenarios = program_scenarios;

class AddressSpaceE2eTest : public desktop::LinuxProgramTest {
  protected:
    std::vector<std::string> ExtraTools() const override { return {"prlimit"}; }

    // The peak of the program's address space in KiB, on its help screen without a limit.
    long HelpScreenPeak() const {
        scenarios::StartedProgram help = scenarios::StartUntilShown(Runner(), {}, ps::HelpShown);
        EXPECT_TRUE(ps::HelpShown(help.client)) << "no help screen";
        std::ifstream status("/proc/" + std::to_string(help.program->Pid()) + "/status");
        long peak = 0;
        for (std::string field; status >> field;) {
            if (field == "VmPeak:") {
                status >> peak;
            }
        }
        scenarios::ClickButton(Runner(), ps::kCloseBox);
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

TEST_F(AddressSpaceE2eTest, AWindowThatCannotBeMadeEndsTheProgramWithStatusOne) {
    const long help = HelpScreenPeak();
    auto program = Limited(help - 2048).start(TwoFiles());
    scenarios::ExpectEndsWith(*program, 1, "the start with no memory for the window");
}

}  // namespace
