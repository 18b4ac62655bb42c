// The real binary asked for its usage or version from a terminal: the text on standard output and
// status 0 with no window (the display named does not exist, so an attempt to open one fails).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "child_process.h"
#include "desktop_test.h"

namespace {

const std::vector<std::string> kNoDisplay = {"DISPLAY=:8765"};

// A switch of the usage and the start of what it says of it.
struct UsageLine {
    const char* switches;
    const char* meaning;
};

const UsageLine kUsageLines[] = {
    {"-ns", "do not show the result message"},
    {"-nn", "do not show the names of the compared files"},
    {"-ni", "do not show the version line"},
    {"-? or /?", "show the help text in the window"},
    {"--help", "print this text and exit"},
    {"--version", "print the version and exit"},
};

// What the line of `usage` that starts with `switches` (indented, then two blanks or more) says
// of them; empty when there is no such line.
std::string MeaningIn(const std::string& usage, const std::string& switches) {
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) {
        const std::string start = "  " + switches + "  ";
        if (line.rfind(start, 0) == 0) {
            const std::size_t text = line.find_first_not_of(' ', start.size());
            return text == std::string::npos ? "" : line.substr(text);
        }
    }
    return "";
}

TEST(TerminalSwitches, HelpPrintsTheUsageWithoutAWindow) {
    desktop::CommandResult help = desktop::RunCommand({DUBLOREX_BINARY, "--help"}, kNoDisplay);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("Usage: dublorex [switches] [file1 file2]\n", 0), 0u)
        << help.output;
    for (const UsageLine& expected : kUsageLines) {
        EXPECT_EQ(MeaningIn(help.output, expected.switches).rfind(expected.meaning, 0), 0u)
            << expected.switches << " is not described as \"" << expected.meaning << "\" in\n"
            << help.output;
    }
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
