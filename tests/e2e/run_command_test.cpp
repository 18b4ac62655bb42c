// The README's run command on a machine without a display: it runs the program on a virtual one
// and leaves a PNG of the verdict.
#include <gtest/gtest.h>

#include "child_process.h"
#include "desktop_test.h"
#include "program_screens.h"

namespace {

namespace ps = program_screens;

class RunCommandTest : public desktop::DesktopTest {};

TEST_F(RunCommandTest, WithoutDisplayLeavesPngOfTheVerdict) {
    std::filesystem::path first = WriteFile("one.bin", std::string("\x00\x01\x02", 3));
    std::filesystem::path second = WriteFile("two.bin", std::string("\x00\x01\x03", 3));
    std::filesystem::path png = Scratch() / "verdict.png";
    // env -u: the command must find no display of its own.
    desktop::CommandResult run = desktop::RunCommand(
        {"env", "-u", "DISPLAY", DUBLOREX_SOURCE_DIR "/scripts/run", first.string(),
         second.string()},
        {"BUILD_DIR=" DUBLOREX_BUILD_DIR, "RUN_PNG=" + png.string()}, std::chrono::seconds(300));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(png.string()), std::string::npos) << run.output;

    std::optional<desktop::ScreenImage> shot = desktop::ScreenImage::Load(png.string());
    ASSERT_TRUE(shot.has_value()) << "no PNG at " << png;
    ASSERT_EQ(shot->Width(), ps::kClientWidth);
    ASSERT_EQ(shot->Height(), ps::kClientHeight);
    Keep(*shot, "verdict");
    EXPECT_TRUE(ps::ShowsResultScreen(*shot, ps::kDifferent));
}

}  // namespace
