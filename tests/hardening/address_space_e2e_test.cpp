// The real dublorex binary on Xvfb under a limit on its address space, as `ulimit -v` sets one: the
// worker must still start and the comparison end with its verdict. The program with all its
// libraries needs about 18 MB here with the platform's 1 MiB thread stack; a stack of the C
// library's default 8 MiB would need about 25.5 MB.
#include <gtest/gtest.h>

#include "linux_program_test.h"
#include "program_scenarios.h"

namespace {

namespace ps = program_screens;
namespace scenarios = program_scenarios;

constexpr const char* kAddressSpaceLimit = "--as=23068672";  // 22 MiB

class AddressSpaceE2eTest : public desktop::LinuxProgramTest {
  protected:
    std::vector<std::string> ExtraTools() const override { return {"prlimit"}; }
};

TEST_F(AddressSpaceE2eTest, ComparisonEndsWithItsVerdictUnderALowLimit) {
    std::filesystem::path first = WriteFile("one.bin", "the same bytes\n");
    std::filesystem::path second = WriteFile("two.bin", "the same byteS\n");
    scenarios::ProgramRunner runner = Runner();
    runner.start = [this](const std::vector<std::string>& arguments) {
        return StartProgram(arguments, {}, {"prlimit", kAddressSpaceLimit, "--"});
    };
    scenarios::VerdictThenClose(runner, {first.string(), second.string()}, ps::kDifferent,
                                "limited");
}

}  // namespace
