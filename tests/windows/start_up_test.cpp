// What the executable's entry hands WinMain: the command-line tail after the program path, as the
// process's command line holds it; the show command of the start-up information, or
// SW_SHOWDEFAULT; the executable's module and no previous instance. A probe with that entry is
// started by a launcher through CreateProcessA with each command line.
#include <gtest/gtest.h>

#include "wine_test.h"

namespace {

// "файл" and "Программы" in Windows-1251.
const std::string kFile = "\xF4\xE0\xE9\xEB";
const std::string kPrograms = "\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xFB";

struct StartUpCase {
    const char* name;
    std::string commandLine;
    std::string tail;
    const char* show = "-";  // the launcher's: "-" for no show command in the start-up information
    int showCommand = 10;    // SW_SHOWDEFAULT
};
void PrintTo(const StartUpCase& c, std::ostream* out) {
    *out << c.name;
}

class StartUpTest : public WineTest, public testing::WithParamInterface<StartUpCase> {};

TEST_P(StartUpTest, WinMainReceivesTheTailAfterTheProgramPath) {
    const StartUpCase& c = GetParam();
    std::filesystem::path line = WriteFile("line.bin", c.commandLine);
    std::filesystem::path output = Scratch() / "output.bin";
    auto launcher = StartWindowsProgram(
        LAUNCHER_EXE,
        {WindowsPath(TAIL_PROBE_EXE), WindowsPath(line), WindowsPath(output), c.show});
    std::optional<desktop::ExitStatus> status = launcher->WaitFor(std::chrono::seconds(60));
    ASSERT_EQ(status, std::optional<desktop::ExitStatus>(0))
        << "the launcher or the probe failed; see " << LogPath("wine");

    std::string report = desktop::ReadFile(output);
    std::size_t end = report.find('\n');
    ASSERT_NE(end, std::string::npos) << "no report: " << report;
    EXPECT_EQ(report.substr(0, end), std::to_string(c.showCommand) + " 1 1")
        << "show command, null previous instance, the executable's module";
    EXPECT_EQ(report.substr(end + 1), c.tail);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, StartUpTest,
    testing::Values(
        // Bytes of 0x80 and above are letters, not blanks.
        StartUpCase{"CyrillicFirstName", "Dublorex.exe " + kFile + "1.txt " + kFile + "2.txt",
                    kFile + "1.txt " + kFile + "2.txt"},
        StartUpCase{"CyrillicInUnquotedPath", "C:\\" + kPrograms + "\\Dublorex.exe a.txt b.txt",
                    "a.txt b.txt"},
        StartUpCase{"QuotedPathWithBlanks",
                    "\"C:\\Program Files\\Dublorex\\Dublorex.exe\"  a.txt \"b c.txt\"",
                    "a.txt \"b c.txt\""},
        // The closing quote ends the path.
        StartUpCase{"TextAfterClosingQuote", "\"C:\\Program Files\\Dublorex.exe\"a.txt b.txt",
                    "a.txt b.txt"},
        StartUpCase{"BlanksBeforePath", "  \tDublorex.exe a.txt b.txt", "a.txt b.txt"},
        StartUpCase{"TabAfterPath", "Dublorex.exe\ta.txt\tb.txt", "a.txt\tb.txt"},
        // Only blanks and tabs are blanks: a control character is text, in the path and after it.
        StartUpCase{"ControlCharacterAfterPath", "Dublorex.exe \x1A-ns b.txt", "\x1A-ns b.txt"},
        StartUpCase{"ControlCharacterInPath", "Dublorex.exe\x1A-ns b.txt", "b.txt"},
        StartUpCase{"EmptyTail", "Dublorex.exe", ""},
        StartUpCase{"OnlyBlanksAfterQuotedPath", "\"C:\\Program Files\\Dublorex.exe\" \t ", ""},
        StartUpCase{"ShowCommandGiven", "Dublorex.exe a.txt", "a.txt", "7", 7}),
    [](const testing::TestParamInfo<StartUpCase>& info) { return std::string(info.param.name); });

}  // namespace
