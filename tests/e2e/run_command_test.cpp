// The README's run command on a machine without a display: it runs the program on a virtual one
// and leaves a PNG of the verdict, or, when no verdict comes in time, of what the window showed,
// says so and fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <sstream>

#include "child_process.h"
#include "desktop_test.h"
#include "program_screens.h"

namespace {

namespace ps = program_screens;

class RunCommandTest : public desktop::DesktopTest {
  protected:
    void TearDown() override {
        if (writer_ >= 0)
            close(writer_);
        DesktopTest::TearDown();
    }

    // Runs the command on the two files with `environment` added, both outputs collected.
    desktop::CommandResult Run(const std::filesystem::path& first,
                               const std::filesystem::path& second,
                               std::vector<std::string> environment) {
        environment.push_back("BUILD_DIR=" DUBLOREX_BUILD_DIR);
        environment.push_back("RUN_PNG=" + Png().string());
        // env -u: the command must find no display of its own, X or Wayland.
        return desktop::RunCommand(
            {"sh", "-c", "exec \"$@\" 2>&1", "sh", "env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
             "-u", "WAYLAND_SOCKET", DUBLOREX_SOURCE_DIR "/scripts/run", first.string(),
             second.string()},
            environment, std::chrono::seconds(300));
    }

    std::filesystem::path Png() const { return Scratch() / "shown.png"; }

    // The PNG the command left, of the client area's size.
    std::optional<desktop::ScreenImage> Shot() const {
        std::optional<desktop::ScreenImage> shot = desktop::ScreenImage::Load(Png().string());
        EXPECT_TRUE(shot.has_value()) << "no PNG at " << Png();
        if (shot) {
            EXPECT_EQ(shot->Width(), ps::kClientWidth);
            EXPECT_EQ(shot->Height(), ps::kClientHeight);
        }
        return shot;
    }

    int writer_ = -1;
};

TEST_F(RunCommandTest, WithoutDisplayLeavesPngOfTheVerdict) {
    std::filesystem::path first = WriteFile("one.bin", std::string("\x00\x01\x02", 3));
    std::filesystem::path second = WriteFile("two.bin", std::string("\x00\x01\x03", 3));
    desktop::CommandResult run = Run(first, second, {});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(Png().string()), std::string::npos) << run.output;

    std::optional<desktop::ScreenImage> shot = Shot();
    ASSERT_TRUE(shot.has_value());
    Keep(*shot, "verdict");
    EXPECT_TRUE(ps::ShowsResultScreen(*shot, ps::kDifferent));
}

// A pipe whose writer (this test) never writes: the worker waits in its read for ever, Stop cannot
// reach it and Close stays disabled. The command gives up at its timeout and fails: going on to
// Close and waiting for an end that cannot come would show in the status and the lines said, on a
// machine of any speed.
TEST_F(RunCommandTest, NoVerdictInTimeIsSaidInOneLineWithThePngAndFails) {
    std::filesystem::path pipe = Scratch() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    writer_ = open(pipe.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer_, 0);
    std::filesystem::path other = WriteFile("other.bin", "bytes");
    constexpr int kTimeout = 2;

    desktop::CommandResult run = Run(pipe, other, {"RUN_TIMEOUT=" + std::to_string(kTimeout)});

    EXPECT_NE(run.status, 0) << run.output;
    // One line says so and where the picture is; nothing else is said about the run.
    std::vector<std::string> said;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("run: ", 0) == 0 || line == Png().string())
            said.push_back(line);
    ASSERT_EQ(said.size(), 1u) << run.output;
    EXPECT_NE(said[0].find("no verdict within 2 s"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find(Png().string()), std::string::npos) << said[0];

    std::optional<desktop::ScreenImage> shot = Shot();
    ASSERT_TRUE(shot.has_value());
    Keep(*shot, "no-verdict");
    EXPECT_TRUE(ps::ShowsComparisonRunning(*shot));
}

}  // namespace
