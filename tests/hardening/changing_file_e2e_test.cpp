// The real dublorex binary on Xvfb compares a file that another program keeps cutting short and
// writing again while the comparison reads it through its views: the program shows a verdict and
// ends with status 0 when closed. The second file holds zeros where the first is cut, which no
// read of the first ever gives: the verdict is "different".
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "linux_program_test.h"
#include "program_scenarios.h"

namespace {

namespace ps = program_screens;
namespace scenarios = program_scenarios;

class ChangingFileE2eTest : public desktop::LinuxProgramTest {};

TEST_F(ChangingFileE2eTest, FileCutAndWrittenAgainWhileComparedGivesAVerdict) {
    constexpr std::size_t kLength = 192 << 20;
    constexpr std::size_t kCut = kLength / 2 + 12345;
    std::string bytes(kLength, '\0');
    for (std::size_t at = 0; at < kLength; ++at) {
        bytes[at] = static_cast<char>(1 + at % 251);
    }
    const std::string first = WriteFile("first", bytes).string();
    const std::string second =
        WriteFile("second", bytes.substr(0, kCut) + std::string(kLength - kCut, '\0')).string();

    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (unsigned change = 0; !done; ++change) {
            if (change % 2 == 0) {
                std::filesystem::resize_file(first, kCut);
            } else {
                const int file = ::open(first.c_str(), O_WRONLY | O_CLOEXEC);
                EXPECT_EQ(::pwrite(file, bytes.data() + kCut, kLength - kCut, kCut),
                          static_cast<ssize_t>(kLength - kCut));
                ::close(file);
            }
        }
    });
    scenarios::VerdictThenClose(Runner(), {first, second}, ps::kDifferent, "changing");
    done = true;
    writer.join();
}

}  // namespace
