// The files stay usable by other programs while Dublorex reads them: another program may open one
// for writing, and rename it, during the comparison.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "program_screens.h"
#include "wine_test.h"

namespace {

namespace ps = program_screens;

class FileSharingTest : public WineTest {};

TEST_F(FileSharingTest, OtherProgramsMayWriteAndRenameWhileCompared) {
    // A sparse file so large that its comparison with itself is still running meanwhile.
    std::filesystem::path big = Scratch() / "big.bin";
    {
        int descriptor = open(big.c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(descriptor, 0);
        ASSERT_EQ(ftruncate(descriptor, 1LL << 40), 0);
        close(descriptor);
    }
    auto program = StartDublorex({WindowsPath(big), WindowsPath(big)});
    // The bar keeps growing: the first shot of the running comparison will do.
    desktop::ScreenImage running =
        ps::WaitForClient(Display(), ps::ComparisonRunning, std::chrono::seconds(60),
                          /*settled=*/false);
    ASSERT_TRUE(ps::ComparisonRunning(running)) << "the comparison did not start";

    auto probe = StartWindowsProgram(SHARE_PROBE_EXE, {WindowsPath(big)});
    std::optional<desktop::ExitStatus> status = probe->WaitFor(std::chrono::seconds(60));
    EXPECT_EQ(status, std::optional<desktop::ExitStatus>(0))
        << "1: opening for writing was refused, 2: renaming was refused, 3: both; see "
        << LogPath("wine");
    EXPECT_TRUE(program->Running()) << "the comparison ended before the probe ran";
}

}  // namespace
