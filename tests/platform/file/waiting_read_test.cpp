// Reads that wait: a FIFO read as a reader whose open waited for the writer would read it, and the
// wait ended by CancelSynchronousIo from another thread. The reads run on threads of the layer's
// CreateThread, whose handles the cancel takes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "file_test_support.h"
#include "waiting_call.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

HANDLE OpenForReading(const std::string& name) {
    return CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Whether the thread `tid` (0 until the thread has said which it is) waits for its data, looked at
// for up to ten seconds.
bool WaitsForData(const std::atomic<pid_t>& tid) {
    const auto deadline = steady_clock::now() + std::chrono::seconds(10);
    do {
        if (tid != 0 &&
            filetest::IsPoll(filetest::CallOf("/proc/self/task/" + std::to_string(tid)))) {
            return true;
        }
        std::this_thread::sleep_for(milliseconds(1));
    } while (steady_clock::now() < deadline);
    return false;
}

// One thread that reads a file to its end (or to its first failure), block after block.
struct Reader {
    HANDLE file = INVALID_HANDLE_VALUE;
    std::atomic<pid_t> tid{0};
    std::string bytes;
    bool failed = false;
    DWORD error = ERROR_SUCCESS;

    static DWORD WINAPI Run(LPVOID self) {
        auto& reader = *static_cast<Reader*>(self);
        reader.tid = static_cast<pid_t>(::syscall(SYS_gettid));
        char block[64];
        DWORD count = 0;
        while (ReadFile(reader.file, block, sizeof block, &count, nullptr)) {
            if (count == 0) {
                return 0;
            }
            reader.bytes.append(block, count);
        }
        reader.failed = true;
        reader.error = GetLastError();
        return 0;
    }
};

class WaitingReadTest : public testing::Test {
  protected:
    void SetUp() override {
        fifo_ = (dir_.Path() / "fifo").string();
        ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
    }
    void TearDown() override { EndReading(); }

    // Opens `name` and starts reading it on a thread of its own.
    void StartReading(const std::string& name) {
        reader_ = std::make_unique<Reader>();
        reader_->file = OpenForReading(name);
        ASSERT_NE(reader_->file, INVALID_HANDLE_VALUE);
        thread_ = CreateThread(nullptr, 0, Reader::Run, reader_.get(), 0, nullptr);
        ASSERT_NE(thread_, nullptr);
    }

    // Waits for the reader's end and lets go of its thread and file.
    void EndReading() {
        if (thread_ != nullptr) {
            EXPECT_EQ(WaitForSingleObject(thread_, 10000), WAIT_OBJECT_0);
            CloseHandle(thread_);
            thread_ = nullptr;
        }
        if (reader_ != nullptr) {
            CloseHandle(reader_->file);
            reader_ = nullptr;
        }
    }

    bool ReaderWaits() const { return WaitsForData(reader_->tid); }

    bool ReaderEnded(DWORD milliseconds) const {
        return WaitForSingleObject(thread_, milliseconds) == WAIT_OBJECT_0;
    }

    filetest::TempDir dir_;
    std::string fifo_;
    std::unique_ptr<Reader> reader_;
    HANDLE thread_ = nullptr;
};

TEST_F(WaitingReadTest, AFifoWhoseWriterComesLaterGivesItsBytesAndThenItsEnd) {
    for (int delay : {0, 50, 500}) {
        SCOPED_TRACE(std::to_string(delay) + " ms before the writer opens");
        StartReading(fifo_);
        std::this_thread::sleep_for(milliseconds(delay));
        int writer = ::open(fifo_.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(writer, 0);
        ASSERT_EQ(::write(writer, "hello\n", 6), 6);
        std::this_thread::sleep_for(milliseconds(delay));
        ASSERT_EQ(::write(writer, "again\n", 6), 6);
        ::close(writer);
        ASSERT_TRUE(ReaderEnded(10000));
        EXPECT_FALSE(reader_->failed) << reader_->error;
        EXPECT_EQ(reader_->bytes, "hello\nagain\n");
        EndReading();
    }
}

TEST_F(WaitingReadTest, AFifoWithNoWriterWaitsForOneThatMayCloseAtOnce) {
    StartReading(fifo_);
    ASSERT_TRUE(ReaderWaits());
    EXPECT_FALSE(ReaderEnded(0)) << "the read ended with no writer";
    ::close(::open(fifo_.c_str(), O_WRONLY | O_CLOEXEC));
    ASSERT_TRUE(ReaderEnded(10000));
    EXPECT_FALSE(reader_->failed) << reader_->error;
    EXPECT_EQ(reader_->bytes, "");
}

TEST_F(WaitingReadTest, CancelEndsAWaitingReadAsAborted) {
    // With no writer at all, and with a writer that sends nothing.
    for (bool writerThere : {false, true}) {
        SCOPED_TRACE(writerThere ? "a silent writer" : "no writer");
        int writer = writerThere ? ::open(fifo_.c_str(), O_RDWR | O_CLOEXEC) : -1;
        StartReading(fifo_);
        ASSERT_TRUE(ReaderWaits());
        EXPECT_TRUE(CancelSynchronousIo(thread_));
        ASSERT_TRUE(ReaderEnded(10000)) << "the cancel did not reach the read";
        EXPECT_TRUE(reader_->failed);
        EXPECT_EQ(reader_->error, static_cast<DWORD>(ERROR_OPERATION_ABORTED));
        if (writer >= 0) {
            ::close(writer);
        }
        EndReading();
    }
}

// Two readers of one pipe, each waiting for its data: a byte that comes wakes both, and the one
// that is later finds it taken. It waits again, and neither read fails: between them they get every
// byte, and each then the end.
TEST_F(WaitingReadTest, AReaderThatFindsTheBytesTakenWaitsAgain) {
    constexpr int kBytes = 2000;
    Reader readers[2];
    HANDLE threads[2];
    for (int index = 0; index < 2; ++index) {
        readers[index].file = OpenForReading(fifo_);
        ASSERT_NE(readers[index].file, INVALID_HANDLE_VALUE);
        threads[index] = CreateThread(nullptr, 0, Reader::Run, &readers[index], 0, nullptr);
        ASSERT_NE(threads[index], nullptr);
    }
    // Each on a processor of its own where there are two, so that both wake at once.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ::sched_getaffinity(0, sizeof allowed, &allowed);
    int processor = -1;
    for (Reader& reader : readers) {
        EXPECT_TRUE(WaitsForData(reader.tid));
        do {
            ++processor;
        } while (processor < CPU_SETSIZE && !CPU_ISSET(processor, &allowed));
        if (processor < CPU_SETSIZE) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(processor, &one);
            ::sched_setaffinity(reader.tid, sizeof one, &one);
        }
    }
    int writer = ::open(fifo_.c_str(), O_WRONLY | O_CLOEXEC);
    // One byte at a time, each once the one before is taken, so that every byte wakes both.
    // The readers end when the writer closes, whatever happened before.
    int sent = 0;
    int waiting = 0;
    while (sent < kBytes && waiting == 0 && ::write(writer, "x", 1) == 1) {
        ++sent;
        const auto deadline = steady_clock::now() + std::chrono::seconds(10);
        while (::ioctl(writer, FIONREAD, &waiting) == 0 && waiting > 0 &&
               steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
    }
    ::close(writer);
    EXPECT_EQ(sent, kBytes) << "a byte was not taken";
    for (int index = 0; index < 2; ++index) {
        EXPECT_EQ(WaitForSingleObject(threads[index], 10000), WAIT_OBJECT_0);
        CloseHandle(threads[index]);
        CloseHandle(readers[index].file);
        EXPECT_FALSE(readers[index].failed) << "reader " << index << ": " << readers[index].error;
    }
    EXPECT_EQ(readers[0].bytes.size() + readers[1].bytes.size(), std::size_t{kBytes});
}

// A thread that is given work one step at a time: each step runs when the test says so.
struct SteppedReader {
    HANDLE file = INVALID_HANDLE_VALUE;
    std::atomic<pid_t> tid{0};
    std::atomic<int> asked{0};
    std::atomic<int> done{0};
    std::atomic<bool> lastOk{false};
    std::atomic<DWORD> lastCount{0};
    std::atomic<DWORD> lastError{ERROR_SUCCESS};

    static DWORD WINAPI Run(LPVOID self) {
        auto& reader = *static_cast<SteppedReader*>(self);
        reader.tid = static_cast<pid_t>(::syscall(SYS_gettid));
        for (int step = 1; step <= 2; ++step) {
            while (reader.asked < step) {
                std::this_thread::yield();
            }
            char byte;
            DWORD count = 0;
            reader.lastOk = ReadFile(reader.file, &byte, 1, &count, nullptr);
            reader.lastCount = count;
            reader.lastError = reader.lastOk ? ERROR_SUCCESS : GetLastError();
            reader.done = step;
        }
        return 0;
    }
};

// Whether the reader has done `step`, looked at for up to ten seconds.
bool StepDone(const SteppedReader& reader, int step) {
    const auto deadline = steady_clock::now() + std::chrono::seconds(10);
    while (reader.done < step && steady_clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(1));
    }
    return reader.done == step;
}

TEST_F(WaitingReadTest, ACancelWithNoReadInProgressFindsNothingAndSparesTheNextRead) {
    int writer = ::open(fifo_.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "ab", 2), 2);
    SteppedReader reader;
    reader.file = OpenForReading(fifo_);
    ASSERT_NE(reader.file, INVALID_HANDLE_VALUE);
    thread_ = CreateThread(nullptr, 0, SteppedReader::Run, &reader, 0, nullptr);
    ASSERT_NE(thread_, nullptr);

    // Before the first read, and between the first and the second.
    for (int step = 1; step <= 2; ++step) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(CancelSynchronousIo(thread_));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_FOUND));
        reader.asked = step;
        ASSERT_TRUE(StepDone(reader, step));
        EXPECT_TRUE(reader.lastOk) << "read " << step << " was cancelled";
        EXPECT_EQ(reader.lastCount, 1u);
    }
    ::close(writer);
    CloseHandle(reader.file);
}

// The cancel of a read that waits ends that read alone: the next read of the same thread, with
// bytes there to read, gives them.
TEST_F(WaitingReadTest, ACancelledReadSparesTheNextReadOfItsThread) {
    int writer = ::open(fifo_.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    SteppedReader reader;
    reader.file = OpenForReading(fifo_);
    ASSERT_NE(reader.file, INVALID_HANDLE_VALUE);
    thread_ = CreateThread(nullptr, 0, SteppedReader::Run, &reader, 0, nullptr);
    ASSERT_NE(thread_, nullptr);

    reader.asked = 1;
    ASSERT_TRUE(WaitsForData(reader.tid));
    EXPECT_TRUE(CancelSynchronousIo(thread_));
    ASSERT_TRUE(StepDone(reader, 1)) << "the cancel did not reach the read";
    EXPECT_FALSE(reader.lastOk);
    EXPECT_EQ(reader.lastError, static_cast<DWORD>(ERROR_OPERATION_ABORTED));

    ASSERT_EQ(::write(writer, "b", 1), 1);
    reader.asked = 2;
    ASSERT_TRUE(StepDone(reader, 2));
    EXPECT_TRUE(reader.lastOk) << "the next read was cancelled too: " << reader.lastError;
    EXPECT_EQ(reader.lastCount, 1u);
    ::close(writer);
    CloseHandle(reader.file);
}

TEST_F(WaitingReadTest, CancelTakesOnlyAThreadHandle) {
    HANDLE file = OpenForReading(dir_.Write("plain", "x"));
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    for (HANDLE handle : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE, file}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(CancelSynchronousIo(handle));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
    CloseHandle(file);
}

}  // namespace
