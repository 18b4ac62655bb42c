// Threads: started at once with their argument, waited for with and without a time limit, their
// result, their identity, and a handle whose closing leaves the thread running.
#include <windows.h>

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "winplat/headless.h"

namespace {

// The gate that Record waits at: a test opens it to let its thread end.
std::atomic<bool> release{false};
std::atomic<DWORD> seenId{0};

// The identity is stored before the flag, so whoever sees the flag at 1 also finds seenId set. The
// thread then stays alive until the gate opens, and 17 is the result the tests look for.
DWORD WINAPI Record(LPVOID parameter) {
    seenId = GetCurrentThreadId();
    static_cast<std::atomic<int>*>(parameter)->store(1);
    while (!release) {
        std::this_thread::yield();
    }
    return 17;
}

class ThreadTest : public testing::Test {
  protected:
    void SetUp() override { release = false; }
    // Opens the gate even when an assertion left the test early, so that no thread keeps spinning.
    void TearDown() override { release = true; }
};

TEST_F(ThreadTest, RunsAtOnceWithItsArgumentAndIdentity) {
    std::atomic<int> ran{0};
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, Record, &ran, 0, &id);
    ASSERT_NE(thread, nullptr);
    // The gate is still closed, so leaving this loop shows that the thread started without waiting
    // for anything else.
    while (ran == 0) {
        std::this_thread::yield();
    }
    EXPECT_EQ(seenId.load(), id);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, GetCurrentThreadId());
    EXPECT_EQ(GetCurrentThreadId(), GetCurrentThreadId());
    release = true;
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(thread));
}

TEST_F(ThreadTest, WaitTimesOutWhileItRunsAndTheResultComesWhenItEnds) {
    std::atomic<int> ran{0};
    HANDLE thread = CreateThread(nullptr, 0, Record, &ran, 0, nullptr);
    DWORD code = 0;
    // The closed gate keeps the thread alive, so both timeouts are certain and do not depend on
    // timing.
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);
    // Asking for the result of a running thread succeeds and gives STILL_ACTIVE.
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    release = true;
    EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);  // stays signalled
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 17u);
    CloseHandle(thread);
}

TEST_F(ThreadTest, ClosingTheHandleLeavesTheThreadRunning) {
    // Counts are compared with this starting value, so handles already open do not matter.
    auto before = winplat::headless::CountHandles().threads;
    std::atomic<int> ran{0};
    HANDLE thread = CreateThread(nullptr, 0, Record, &ran, 0, nullptr);
    EXPECT_EQ(winplat::headless::CountHandles().threads, before + 1);
    EXPECT_TRUE(CloseHandle(thread));
    EXPECT_EQ(winplat::headless::CountHandles().threads, before);
    // The thread goes on: it still gets to record that it ran.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline turns a thread that died with its handle into a failure instead of a hang.
    while (ran == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_EQ(ran.load(), 1);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_FAILED);  // the handle is gone
    EXPECT_FALSE(CloseHandle(thread));
}

TEST_F(ThreadTest, BadHandlesAndCreationFlagsAreRefused) {
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForSingleObject(reinterpret_cast<HANDLE>(0x7FF0), 0), WAIT_FAILED);
    DWORD code;
    EXPECT_FALSE(GetExitCodeThread(nullptr, &code));
    std::atomic<int> ran{0};
    constexpr DWORD kCreateSuspended = 4;
    // A flag that is not supported makes the call fail; it is not ignored with the thread started
    // anyway.
    EXPECT_EQ(CreateThread(nullptr, 0, Record, &ran, kCreateSuspended, nullptr), nullptr);
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
}

// Asks the C library for the stack the running thread really has. If the query fails the size
// stays 0, which matches no expected value.
DWORD WINAPI RecordStackSize(LPVOID parameter) {
    pthread_attr_t attributes;
    size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    }
    *static_cast<size_t*>(parameter) = size;
    return 0;
}

// The stack each thread reserves: the platform's 1 MiB unless more is asked for, then whole MiB;
// not the C library's default of several MiB.
TEST_F(ThreadTest, StackIsOneMebibyteUnlessMoreIsAsked) {
    constexpr SIZE_T kMiB = 1024 * 1024;
    struct Case {
        SIZE_T asked;
        SIZE_T reserved;
    };
    // Small requests are raised to 1 MiB and larger ones rounded up: one byte over 1 MiB gives 2,
    // and 3.5 MiB gives 4.
    for (Case c : {Case{0, kMiB}, Case{64 * 1024, kMiB}, Case{kMiB, kMiB}, Case{kMiB + 1, 2 * kMiB},
                   Case{3 * kMiB + kMiB / 2, 4 * kMiB}}) {
        size_t size = 0;
        HANDLE thread = CreateThread(nullptr, c.asked, RecordStackSize, &size, 0, nullptr);
        ASSERT_NE(thread, nullptr) << c.asked;
        // The thread writes into size, so it must have ended before size is read and goes out of
        // scope.
        ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
        EXPECT_EQ(size, c.reserved) << "asked for " << c.asked;
        CloseHandle(thread);
    }
}

TEST_F(ThreadTest, StackThatCannotBeReservedIsRefused) {
    size_t size = 0;
    // Cleared first, so that an error left by an earlier call cannot pass for this one.
    SetLastError(0);
    // The size is so near the top of SIZE_T that rounding it up to whole MiB would wrap round to
    // 0.
    EXPECT_EQ(CreateThread(nullptr, ~SIZE_T{0} - 4096, RecordStackSize, &size, 0, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
}

TEST_F(ThreadTest, SleepWaitsAtLeastAsLongAsAsked) {
    auto start = std::chrono::steady_clock::now();
    Sleep(15);
    // Only the lower bound is checked, since the scheduler may wake the thread later.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(15));
}

}  // namespace
