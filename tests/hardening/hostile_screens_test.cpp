// Hostile command lines and files through the real program on the headless display: names far
// longer than a slot, more arguments than the tokenizer keeps, and a pipe whose writer never
// writes.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "compare/file_stream.h"
#include "screen_test_support.h"
#include "shell/resource_ids.h"

namespace screentest {
namespace {

using std::chrono::steady_clock;

class HostileScreenTest : public ScreenTest {
  protected:
    // A relative path of exactly `length` bytes through folders of `folderLength` characters, to a
    // file holding `content`; the folders are made.
    std::string DeepPath(char letter, std::size_t length, std::size_t folderLength,
                         const std::string& content) const {
        std::string path;
        while (length - path.size() > folderLength + 1) {
            path += std::string(folderLength, letter) + "/";
        }
        std::filesystem::create_directories(path);
        path += std::string(length - path.size(), letter);
        MakeFile(path, content);
        return path;
    }
};

TEST_F(HostileScreenTest, NamesOfThreeHundredAndFourThousandBytesAreComparedWhole) {
    const std::string content = "The same few bytes in two files.\n";
    const std::string shortName = DeepPath('s', 300, 100, content);
    const std::string longName = DeepPath('l', 4000, 249, content);
    ASSERT_EQ(shortName.size(), 300u);
    ASSERT_EQ(longName.size(), 4000u);
    // What a name cut to a slot's 255 characters would open instead: a different file.
    MakeFile(shortName.substr(0, 255), "A different file.\n");

    Program& program = Start(shortName + " " + longName);
    WaitVerdict();
    EXPECT_EQ(programState.compareResult, ResultIdentical);
    EXPECT_EQ(std::string(programState.firstFileName), shortName);
    EXPECT_EQ(std::string(programState.secondFileName), longName);
    // The names run out of the window; the verdict and the buttons stand as ever.
    ExpectScreen("long_names");
    EXPECT_FALSE(IsEnabled(programState.stopButton));
    EXPECT_TRUE(IsEnabled(programState.closeButton));
    ASSERT_TRUE(program.ClickControl(IDC_CLOSE));
    EXPECT_EQ(program.WaitExit(), 0);
}

TEST_F(HostileScreenTest, ArgumentsAfterTheEighthAreIgnored) {
    // Were the ninth and tenth read, "-ns" would hide the verdict and "missing" would be compared.
    Program& program = Start("same1 x x x x x x same2 -ns missing");
    WaitVerdict();
    EXPECT_EQ(programState.argCount, 9);
    EXPECT_EQ(programState.compareResult, ResultIdentical);
    EXPECT_TRUE(programState.showResult);
    ExpectScreen("nine_and_more_arguments");
    ASSERT_TRUE(program.ClickControl(IDC_CLOSE));
    EXPECT_EQ(program.WaitExit(), 0);
}

// A pipe that has a writer (this test) which sends nothing: the worker's first read waits.
class StuckReadTest : public HostileScreenTest,
                      public testing::WithParamInterface<std::pair<const char*, int>> {
  protected:
    void SetUp() override {
        HostileScreenTest::SetUp();
        MakeFifo("pipe");
        writer_ = open("pipe", O_RDWR);
        ASSERT_GE(writer_, 0);
    }
    void TearDown() override {
        fileStreamRead = ReadFile;
        close(writer_);
        HostileScreenTest::TearDown();
    }

    // Whether the worker waits in a read of the pipe; looked at for a few seconds.
    bool WorkerWaitsInRead() const {
        const auto deadline = steady_clock::now() + std::chrono::seconds(10);
        while (!SomeThreadWaitsInARead("pipe", writer_)) {
            if (steady_clock::now() >= deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    int writer_ = -1;
};

// The command of Stop, and of Close while the comparison runs (its button is disabled then, but
// the command may come all the same), ends the read that waits, with the pipe's writer still there
// and silent: the comparison ends aborted, and Close then ends the program.
TEST_P(StuckReadTest, AStopEndsTheReadThatWaitsAndTheComparisonEndsAborted) {
    Program& program = Start("pipe same2");
    WaitFirstPaint();
    ASSERT_TRUE(WorkerWaitsInRead()) << "the worker reads the pipe";
    PostMessageA(program.Window(), WM_COMMAND, MAKEWPARAM(GetParam().second, BN_CLICKED), 0);
    WaitVerdict();
    EXPECT_EQ(programState.compareResult, ResultAborted);
    EXPECT_FALSE(IsEnabled(programState.stopButton));
    EXPECT_TRUE(IsEnabled(programState.closeButton));
    ExpectScreen("stuck_then_stopped");
    ASSERT_TRUE(program.ClickControl(IDC_CLOSE));
    EXPECT_EQ(program.WaitExit(), 0);
}

// The worker's reads, each begun only a while after a stop was asked for: the worker is busy
// elsewhere when the Stop comes, and its read starts after the first cancel has found none.
std::atomic<bool> lateReadEntered{false};

BOOL WINAPI ReadLateAfterTheStop(HANDLE file, LPVOID buffer, DWORD size, LPDWORD bytesRead,
                                 LPOVERLAPPED overlapped) {
    lateReadEntered = true;
    const auto deadline = steady_clock::now() + std::chrono::seconds(10);
    while (!programState.abortRequested && steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    return ReadFile(file, buffer, size, bytesRead, overlapped);
}

// A read that begins 250 ms after the Stop, when the cancel that the Stop made has come and gone,
// is ended all the same: the cancel is made again until the worker has ended.
TEST_F(StuckReadTest, AReadBegunLongAfterTheStopIsEndedToo) {
    lateReadEntered = false;
    fileStreamRead = ReadLateAfterTheStop;
    Program& program = Start("pipe same2");
    WaitFirstPaint();
    const auto deadline = steady_clock::now() + std::chrono::seconds(10);
    while (!lateReadEntered && steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(lateReadEntered) << "the worker reads";
    ASSERT_TRUE(program.ClickControl(IDC_STOP));
    WaitVerdict();
    EXPECT_EQ(programState.compareResult, ResultAborted);
    ASSERT_TRUE(program.ClickControl(IDC_CLOSE));
    EXPECT_EQ(program.WaitExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, StuckReadTest,
                         testing::Values(std::pair{"Stop", IDC_STOP},
                                         std::pair{"Close", IDC_CLOSE}),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
}  // namespace screentest
