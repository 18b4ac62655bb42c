// The real dublorex binary on Xvfb with FIFOs, read as `cmp` reads them: a writer that comes after
// the program has opened the FIFO gives its bytes, and the FIFO ends when the writer closes; with
// no writer, or with one that sends nothing, the program waits, and Stop ends the wait with the
// aborted result.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "linux_program_test.h"
#include "program_scenarios.h"
#include "waiting_call.h"

namespace {

namespace ps = program_screens;
namespace scenarios = program_scenarios;
using std::chrono::milliseconds;

class FifoE2eTest : public desktop::LinuxProgramTest {
  protected:
    void SetUp() override {
        LinuxProgramTest::SetUp();
        fifo_ = (Scratch() / "fifo").string();
        ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
    }

    // Whether a thread of `pid` waits in poll with the FIFO open; looked at for up to ten seconds.
    bool WaitsOnTheFifo(pid_t pid) const {
        const std::string proc = "/proc/" + std::to_string(pid);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            bool open = false;
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(proc + "/fd", error)) {
                std::error_code unread;
                open = open || std::filesystem::read_symlink(entry.path(), unread) == fifo_;
            }
            for (const auto& task : std::filesystem::directory_iterator(proc + "/task", error)) {
                if (open && filetest::IsPoll(filetest::CallOf(task.path()))) {
                    return true;
                }
            }
            std::this_thread::sleep_for(milliseconds(5));
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }

    // A writer that comes `delay` after the program waits on the FIFO, sends `bytes` and closes.
    // Never waits for a reader: with none there, it gives up.
    void WriteLate(pid_t pid, milliseconds delay, const std::string& bytes) {
        EXPECT_TRUE(WaitsOnTheFifo(pid)) << "the program does not wait for the writer";
        std::this_thread::sleep_for(delay);
        int writer = open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(writer, 0) << "the program does not hold the FIFO open";
        EXPECT_EQ(write(writer, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        close(writer);
    }

    // The program on `names`, with a writer that comes `delay` after it waits and sends `bytes`:
    // its verdict `verdict`, then Close.
    void VerdictWithLateWriter(const std::vector<std::string>& names, milliseconds delay,
                               const std::string& bytes, const ps::Verdict& verdict,
                               const std::string& what) {
        scenarios::ProgramRunner runner = Runner();
        std::thread writer;
        runner.start = [&](const std::vector<std::string>& arguments) {
            auto program = StartProgram(arguments);
            writer = std::thread(
                [this, pid = program->Pid(), delay, &bytes] { WriteLate(pid, delay, bytes); });
            return program;
        };
        scenarios::VerdictThenClose(runner, names, verdict, what);
        writer.join();
    }

    std::string fifo_;
};

TEST_F(FifoE2eTest, AWriterThatComesLateIsReadToItsClose) {
    const std::filesystem::path reference = WriteFile("reference", "hello\n");
    for (int delay : {50, 500}) {
        SCOPED_TRACE(std::to_string(delay) + " ms");
        VerdictWithLateWriter({fifo_, reference.string()}, milliseconds(delay), "hello\n",
                              ps::kIdentical, "late" + std::to_string(delay));
    }
}

TEST_F(FifoE2eTest, AFifoWithNoWriterWaitsForOneThatClosesAtOnce) {
    const std::filesystem::path empty = WriteFile("empty", "");
    VerdictWithLateWriter({fifo_, empty.string()}, milliseconds(0), "", ps::kIdentical, "empty");
}

// The one FIFO named twice is one stream of bytes, as `cmp` takes the same file at the same place:
// both names give every byte the writer sends.
TEST_F(FifoE2eTest, TheFifoNamedTwiceIsIdenticalWithItself) {
    VerdictWithLateWriter({fifo_, fifo_}, milliseconds(50), "hello\n", ps::kIdentical, "twice");
}

// Stop while the read waits, with no writer and with one that holds the FIFO open and sends
// nothing: the aborted result, then Close ends the program with status 0.
TEST_F(FifoE2eTest, StopEndsTheWaitWithTheAbortedResult) {
    for (bool silentWriter : {false, true}) {
        SCOPED_TRACE(silentWriter ? "a silent writer" : "no writer");
        int writer = silentWriter ? open(fifo_.c_str(), O_RDWR | O_CLOEXEC) : -1;
        scenarios::StopThenClose(Runner(), fifo_);
        if (writer >= 0) {
            close(writer);
        }
    }
}

}  // namespace
