// Files that are no plain files: a device that never ends and reports no length, and a pipe whose
// writer comes late. Each comparison must end (by itself or by a stop), give its verdict, and close
// what it opened; the bar is held full where the length is unknown.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "compare/compare_worker.h"
#include "comparison_run.h"
#include "core/handle_table.h"
#include "file_test_support.h"
#include "waiting_call.h"

namespace hardening {
namespace {

class SpecialFilesTest : public testing::Test {
  protected:
    void TearDown() override {
        EXPECT_EQ(winplat::Handles().Count(winplat::ObjectKind::File), filesBefore_)
            << "every stream that was opened is closed";
    }

    filetest::TempDir dir_;
    std::size_t filesBefore_ = winplat::Handles().Count(winplat::ObjectKind::File);
};

TEST_F(SpecialFilesTest, EndlessZerosAgainstAFileEndWithTheFile) {
    const std::string zeros = dir_.Write("zeros", std::string(50000, '\0'));
    for (auto [first, second] :
         {std::pair{zeros, std::string("/dev/zero")}, std::pair{std::string("/dev/zero"), zeros}}) {
        SCOPED_TRACE(first + " against " + second);
        ComparisonRun run = RunComparison(first, second);
        // Equal for 50 000 pairs, then the file's end against one more zero.
        EXPECT_EQ(run.result, ResultDifferent);
        ASSERT_EQ(run.points.size(), 2u);
        for (std::size_t index = 0; index < run.points.size(); ++index) {
            EXPECT_EQ(run.points[index].pairCount, 20000 * (index + 1));
            EXPECT_EQ(run.points[index].shorterLength, 0u) << "a device reports no length";
            EXPECT_EQ(ProgressBarWidth(run.points[index].pairCount, 0), 300);
        }
    }
}

TEST_F(SpecialFilesTest, EndlessZerosAgainstThemselvesRunUntilStopped) {
    ComparisonRun run = RunComparison("/dev/zero", "/dev/zero", 50);
    EXPECT_EQ(run.result, ResultAborted);
    ASSERT_EQ(run.points.size(), 50u) << "the stop is seen before the next pass";
    EXPECT_EQ(run.points.back().pairCount, 1000000u);
    EXPECT_EQ(ProgressBarWidth(run.points.back().pairCount, run.points.back().shorterLength), 300);
}

// Whether the thread `tid` of this process sleeps in poll, where a read of the layer waits for its
// data; looked at for up to ten seconds.
bool WaitsInPoll(pid_t tid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        if (filetest::IsPoll(filetest::CallOf("/proc/self/task/" + std::to_string(tid)))) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

// A writer that comes once the comparison waits, sends its bytes (blocking, however many the pipe
// holds) and closes: the pipe gives those bytes and then its end, also when it is named twice,
// where the two names must not split the bytes between them.
TEST_F(SpecialFilesTest, PipeWaitsForItsWriterAndEndsWhenItCloses) {
    const std::string pipe = (dir_.Path() / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string many(300000, 'x');
    const std::string empty = dir_.Write("empty", "");
    const std::string full = dir_.Write("full", "some bytes");
    const std::string hello = dir_.Write("hello", "hello\n");
    struct Case {
        std::string first;
        std::string second;
        std::string sent;
        int result;
        std::size_t points;
    };
    const Case cases[] = {
        {pipe, empty, "", ResultIdentical, 0},       {full, pipe, "", ResultDifferent, 0},
        {pipe, pipe, "", ResultIdentical, 0},        {pipe, hello, "hello\n", ResultIdentical, 0},
        {pipe, pipe, "hello\n", ResultIdentical, 0}, {pipe, pipe, many, ResultIdentical, 15},
    };
    const pid_t comparing = static_cast<pid_t>(::syscall(SYS_gettid));
    for (const Case& pair : cases) {
        SCOPED_TRACE(pair.first + " against " + pair.second + " with " +
                     std::to_string(pair.sent.size()) + " bytes sent");
        bool waited = false;
        bool sent = false;
        std::thread writer([&] {
            waited = WaitsInPoll(comparing);
            int descriptor = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (descriptor >= 0) {
                ::fcntl(descriptor, F_SETFL, 0);
                sent = ::write(descriptor, pair.sent.data(), pair.sent.size()) ==
                       static_cast<ssize_t>(pair.sent.size());
                ::close(descriptor);
            }
        });
        ComparisonRun run = RunComparison(pair.first, pair.second);
        writer.join();
        EXPECT_TRUE(waited) << "the comparison did not wait for the writer";
        EXPECT_TRUE(sent) << "the writer could not send its bytes";
        EXPECT_EQ(run.result, pair.result);
        EXPECT_EQ(run.points.size(), pair.points);
    }
}

}  // namespace
}  // namespace hardening
