// Dublorex.exe under Wine, used as a person would: the help screen, the verdicts, Stop, Close and
// the close box of the title bar that Wine draws.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <thread>

#include <algorithm>

#include "program_scenarios.h"
#include "program_screens.h"
#include "wine_test.h"

namespace {

namespace scenarios = program_scenarios;

class WindowsProgramTest : public WineTest {
  protected:
    // The executable the test runs: the build's, unless a test unpacks one of its own.
    virtual std::string Program() const { return DUBLOREX_WINDOWS_EXE; }

    scenarios::ProgramRunner Runner() { return WineTest::Runner(Program()); }

    // Starts pipe_writer with `arguments` (the pipe's name first; the file it makes to say that
    // the pipe is there comes last) and waits until the pipe is there.
    std::unique_ptr<desktop::ChildProcess> StartPipeWriter(std::vector<std::string> arguments) {
        std::filesystem::path ready = Scratch() / "ready";
        arguments.push_back(WindowsPath(ready));
        auto writer = StartWindowsProgram(PIPE_WRITER_EXE, arguments);
        auto waited = std::chrono::steady_clock::now();
        while (!std::filesystem::exists(ready) && writer->Running() &&
               std::chrono::steady_clock::now() - waited < std::chrono::seconds(30))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(std::filesystem::exists(ready))
            << "the pipe was not made; see " << LogPath("wine");
        return writer;
    }
};

TEST_F(WindowsProgramTest, WithoutArgumentsShowsHelpAndCloseEndsWithZero) {
    scenarios::HelpScreenThenClose(Runner());
}

using scenarios::VerdictCase;

class WindowsVerdictTest : public WindowsProgramTest,
                           public testing::WithParamInterface<VerdictCase> {};

TEST_P(WindowsVerdictTest, ShowsVerdictAndCloseEndsWithZero) {
    const VerdictCase& c = GetParam();
    std::filesystem::path first = WriteFile(c.firstName, c.firstContents);
    std::filesystem::path second = Scratch() / c.secondName;
    if (c.secondContents)
        WriteFile(c.secondName, c.secondContents);
    scenarios::VerdictThenClose(Runner(), {WindowsPath(first), WindowsPath(second)}, *c.verdict,
                                c.name);
}

INSTANTIATE_TEST_SUITE_P(Files, WindowsVerdictTest, testing::ValuesIn(scenarios::kVerdictCases),
                         scenarios::VerdictCaseName);

// A first name that starts with Cyrillic letters reaches the program whole: the start-up takes
// the bytes of 0x80 and above that they are in code page 1251 for letters, not for blanks.
TEST_F(WindowsProgramTest, CyrillicFirstNameReachesTheProgramWhole) {
    const std::string file = "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB";  // "файл" in UTF-8
    const std::string first = file + "1.txt", second = file + "2.txt";
    WriteFile(first, "same\n");
    WriteFile(second, "same\n");
    // The names as typed in the folder that holds them, which the program starts in.
    std::filesystem::path folder = std::filesystem::current_path();
    std::filesystem::current_path(Scratch());
    scenarios::VerdictThenClose(Runner(), {first, second}, program_screens::kIdentical,
                                "cyrillic-first");
    std::filesystem::current_path(folder);
}

// A pipe whose writer has ended its data ends there, as a file does: its bytes against a file
// holding the same are identical. The writer closes the pipe, or, as a server that serves its
// clients in turn, disconnects the reader once it has taken the last byte.
struct PipeCase {
    const char* name;
    const char* end;  // pipe_writer's: "close" or "disconnect"
    const char* text;
    int times;
};
void PrintTo(const PipeCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowsPipeTest : public WindowsProgramTest, public testing::WithParamInterface<PipeCase> {};

TEST_P(WindowsPipeTest, PipeWhoseWriterEndedComparesLikeAFile) {
    const PipeCase& c = GetParam();
    std::string contents;
    for (int i = 0; i < c.times; ++i)
        contents += c.text;
    std::filesystem::path file = WriteFile("same.bin", contents);
    const std::string pipe = "\\\\.\\pipe\\dublorex-test-" + std::to_string(getpid());
    auto writer = StartPipeWriter({pipe, c.text, std::to_string(c.times), c.end});
    ASSERT_FALSE(HasFailure());

    scenarios::VerdictThenClose(Runner(), {pipe, WindowsPath(file)}, program_screens::kIdentical,
                                c.name);
    EXPECT_EQ(writer->WaitFor(std::chrono::seconds(10)), std::optional<desktop::ExitStatus>(0))
        << "the pipe's bytes were not all read";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, WindowsPipeTest,
    testing::Values(PipeCase{"closed", "close", "same\n", 1},
                    // A million bytes, far more than the pipe's buffer.
                    PipeCase{"disconnected", "disconnect", "0123456789", 100000}),
    [](const testing::TestParamInfo<PipeCase>& info) { return std::string(info.param.name); });

// A pipe whose server holds it open and sends nothing: the worker's read waits, and Stop ends it
// with the aborted screen.
TEST_F(WindowsProgramTest, StopEndsAReadThatWaitsOnASilentPipe) {
    std::filesystem::path file = WriteFile("other.bin", "x");
    const std::string pipe = "\\\\.\\pipe\\dublorex-silent-" + std::to_string(getpid());
    auto writer = StartPipeWriter({pipe, "x", "0", "hold"});
    ASSERT_FALSE(HasFailure());
    scenarios::StopThenClose(Runner(), pipe, WindowsPath(file));
}

// A serial port that exists: Wine's COM9 made the far end of a pseudo-terminal whose near end the
// test holds, and writes to or not.
class WindowsSerialPortTest : public WindowsProgramTest {
  protected:
    void SetUp() override {
        WindowsProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        terminal_ = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal_, 0);
        ASSERT_EQ(grantpt(terminal_), 0);
        ASSERT_EQ(unlockpt(terminal_), 0);
        std::filesystem::remove(port_);
        std::filesystem::create_symlink(ptsname(terminal_), port_);
    }
    void TearDown() override {
        std::filesystem::remove(port_);
        if (terminal_ >= 0)
            close(terminal_);
        WindowsProgramTest::TearDown();
    }
    // What the port sends, before the program reads it.
    void Send(const std::string& bytes) const {
        ASSERT_EQ(write(terminal_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    static constexpr char kPort[] = "COM9";

  private:
    int terminal_ = -1;
    const std::filesystem::path port_ = PrefixFolder() / "dosdevices" / "com9";
};

// The port sends nothing: the worker's read waits, no time-out of the port is taken for its end,
// and Stop ends the wait with the aborted screen.
TEST_F(WindowsSerialPortTest, StopEndsAReadThatWaitsOnASilentSerialPort) {
    std::filesystem::path file = WriteFile("other.bin", "x");
    scenarios::StopThenClose(Runner(), kPort, WindowsPath(file));
}

// The port sent a line and then nothing: its bytes are read as they came, without waiting for
// more, and differ from the file's at the second.
TEST_F(WindowsSerialPortTest, BytesThatASerialPortSentAreComparedAsTheyCome) {
    Send("ab\n");
    std::filesystem::path file = WriteFile("other.bin", "aX");
    scenarios::VerdictThenClose(Runner(), {kPort, WindowsPath(file)}, program_screens::kDifferent,
                                "serial");
}

TEST_F(WindowsProgramTest, StopDuringEndlessComparisonShowsAbortedScreen) {
    scenarios::StopThenClose(Runner(), "Z:\\dev\\zero");
}

TEST_F(WindowsProgramTest, CloseBoxDuringComparisonEndsAtOnceWithZero) {
    scenarios::CloseBoxDuringComparison(Runner(), "Z:\\dev\\zero");
}

// The release zip as scripts/package makes it, by CPack from the Windows build: the stripped
// executable and its text for the users, unpacked as a user would.
class ReleaseZipTest : public WindowsProgramTest {
  protected:
    std::vector<std::string> ExtraTools() const override {
        std::vector<std::string> tools = WindowsProgramTest::ExtraTools();
        tools.insert(tools.end(), {"cpack", "cmake", "i686-w64-mingw32-objdump"});
        return tools;
    }

    void SetUp() override {
        WindowsProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        std::filesystem::path made = Scratch() / "cpack";
        desktop::CommandResult packed =
            desktop::RunCommand({"cpack", "--config", DUBLOREX_WINDOWS_BUILD "/CPackConfig.cmake",
                                 "-G", "ZIP", "-B", made.string()});
        ASSERT_EQ(packed.status, 0) << packed.output;
        std::filesystem::path zip = made / ("Dublorex-" DUBLOREX_VERSION "-windows.zip");
        ASSERT_TRUE(std::filesystem::exists(zip)) << packed.output;
        std::filesystem::path unpacked = Scratch() / "unpacked";
        std::filesystem::create_directories(unpacked);
        desktop::CommandResult extracted =
            desktop::RunCommand({"sh", "-c", "cd \"$1\" && cmake -E tar xf \"$2\"", "sh",
                                 unpacked.string(), zip.string()});
        ASSERT_EQ(extracted.status, 0) << extracted.output;
        folder_ = unpacked / ("Dublorex-" DUBLOREX_VERSION "-windows");
    }

    std::string Program() const override { return (folder_ / "Dublorex.exe").string(); }

    std::filesystem::path folder_;
};

TEST_F(ReleaseZipTest, HoldsTheStrippedExecutableAndItsText) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Dublorex.exe", "README.txt"}));

    desktop::CommandResult sections =
        desktop::RunCommand({"i686-w64-mingw32-objdump", "-h", Program()});
    ASSERT_EQ(sections.status, 0);
    EXPECT_EQ(sections.output.find(".debug_"), std::string::npos) << "debug sections left in";

    // UTF-8 with a byte-order mark and Windows line ends, naming the code page the texts need.
    std::string text = desktop::ReadFile(folder_ / "README.txt");
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(text.find("Dublorex " DUBLOREX_VERSION), 3u);
    EXPECT_NE(text.find("1251"), std::string::npos);
    for (const char* sw : {"-ns", "-nn", "-ni", "/?"})
        EXPECT_NE(text.find(sw), std::string::npos) << sw;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        ASSERT_EQ(text[at - 1], '\r') << "a line end without CR at " << at;
}

TEST_F(ReleaseZipTest, UnpackedExecutableShowsTheVerdictOfTwoFiles) {
    std::filesystem::path first = WriteFile("one.txt", "the same bytes\n");
    std::filesystem::path second = WriteFile("two.txt", "the same bytes\n");
    scenarios::VerdictThenClose(Runner(), {WindowsPath(first), WindowsPath(second)},
                                program_screens::kIdentical, "from-zip");
}

}  // namespace
