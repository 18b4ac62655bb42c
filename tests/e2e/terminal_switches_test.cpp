// The real binary asked for its usage or version from a terminal: the text on standard output and
// status 0 with no window (the display named does not exist, so an attempt to open one fails).
#include <gtest/gtest.h>

#include "child_process.h"
#include "desktop_test.h"

namespace {

const std::vector<std::string> kNoDisplay = {"DISPLAY=:8765"};

TEST(TerminalSwitches, HelpPrintsTheUsageWithoutAWindow) {
    desktop::CommandResult help = desktop::RunCommand({DUBLOREX_BINARY, "--help"}, kNoDisplay);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output, desktop::ReadFile(DUBLOREX_SOURCE_DIR "/dist/usage.txt"));
}

TEST(TerminalSwitches, VersionPrintsTheVersionWithoutAWindow) {
    desktop::CommandResult version =
        desktop::RunCommand({DUBLOREX_BINARY, "--version"}, kNoDisplay);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "dublorex " DUBLOREX_VERSION "\n");
}

TEST(TerminalSwitches, ANameStartingWithDashesIsAFileToCompare) {
    // The program goes for its window, which cannot open here.
    for (std::vector<std::string> argv : {std::vector<std::string>{DUBLOREX_BINARY, "--helpx"},
                                          {DUBLOREX_BINARY, "--help", "--version"}}) {
        desktop::CommandResult run = desktop::RunCommand(argv, kNoDisplay);
        EXPECT_EQ(run.status, 1) << argv[1];
        EXPECT_EQ(run.output, "") << argv[1];
    }
}

TEST(TerminalSwitches, AFullOutputIsAFailure) {
    desktop::CommandResult full = desktop::RunCommand(
        {"sh", "-c", "exec \"$0\" --help >/dev/full", DUBLOREX_BINARY}, kNoDisplay);
    EXPECT_EQ(full.status, 1);
}

}  // namespace
