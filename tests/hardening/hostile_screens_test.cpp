// Hostile command lines and files through the real program on the headless display: names far
// longer than a slot, more arguments than the tokenizer keeps, and a pipe whose writer never
// writes.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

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
class StuckReadTest : public HostileScreenTest {
  protected:
    void SetUp() override {
        HostileScreenTest::SetUp();
        MakeFifo("pipe");
        writer_ = open("pipe", O_RDWR);
        ASSERT_GE(writer_, 0);
    }
    void TearDown() override {
        if (writer_ >= 0) {
            close(writer_);
        }
        HostileScreenTest::TearDown();
    }

    // Stops the comparison while its read waits; the window must go on answering.
    Program& StartAndStopWhileStuck() {
        Program& program = Start("pipe same2");
        WaitFirstPaint();
        EXPECT_TRUE(WorkerWaitsInRead()) << "the worker reads the pipe";
        EXPECT_TRUE(program.ClickControl(IDC_STOP));
        EXPECT_TRUE(program.WaitIdle()) << "the window's thread never waits for the worker";
        EXPECT_TRUE(programState.abortRequested);
        EXPECT_TRUE(programState.workerRunning);
        program.Uncover();
        EXPECT_TRUE(program.WaitIdle());
        // The start screen is painted anew: frame, version line and names, no waiting text.
        ExpectScreen("stuck_after_stop");
        return program;
    }

    // Whether a thread of this process other than the test waits in a read of the pipe; looked at
    // for a few seconds. (The syscall file of a thread gives the call's number and arguments.)
    bool WorkerWaitsInRead() const {
        const std::string pipe = std::filesystem::canonical("pipe").string();
        const auto deadline = steady_clock::now() + std::chrono::seconds(10);
        do {
            for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
                std::ifstream syscall(task.path() / "syscall");
                long number = -1;
                std::string descriptor;
                syscall >> number >> descriptor;
                if (number != SYS_read || descriptor.empty()) {
                    continue;
                }
                const int fd = static_cast<int>(std::stol(descriptor, nullptr, 16));
                std::error_code error;
                auto target =
                    std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
                if (!error && fd != writer_ && target == pipe) {
                    return true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (steady_clock::now() < deadline);
        return false;
    }

    int writer_ = -1;
};

TEST_F(StuckReadTest, StopWhileTheReadWaitsKeepsTheWindowAnsweringAndEndsAbortedOnceItReturns) {
    Program& program = StartAndStopWhileStuck();
    close(writer_);
    writer_ = -1;
    WaitVerdict();
    EXPECT_EQ(programState.compareResult, ResultAborted);
    EXPECT_FALSE(IsEnabled(programState.stopButton));
    EXPECT_TRUE(IsEnabled(programState.closeButton));
    ASSERT_TRUE(program.ClickControl(IDC_CLOSE));
    EXPECT_EQ(program.WaitExit(), 0);
}

TEST_F(StuckReadTest, AfterStopTheCloseBoxStillEndsAtOnce) {
    Program& program = StartAndStopWhileStuck();
    // Close is disabled while the worker runs; a click on it changes nothing.
    EXPECT_FALSE(IsEnabled(programState.closeButton));
    ASSERT_TRUE(program.ClickControl(IDC_CLOSE));
    ASSERT_TRUE(program.WaitIdle());
    EXPECT_NE(program.Window(), nullptr);

    // The read cannot return before the pipe's writer closes, below: an exit that waited for the
    // worker would never come, however fast the machine.
    program.CloseFromTitleBar();
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_TRUE(WorkerWaitsInRead()) << "the worker's read ended before the writer closed";
    // The worker ends by itself once its read returns.
    close(writer_);
    writer_ = -1;
    EXPECT_TRUE(program.WaitUntil([] { return winplat::headless::CountHandles().files == 0; }));
}

}  // namespace
}  // namespace screentest
