/*
 * Publishes a thread's end to its waiters: Finish sets done_ and the exit code under the mutex,
 * then wakes WaitFinished, and ExitCode reads both under the same mutex. Ids come from one shared
 * counter and are kept per thread.
 */
#include "thread/thread_object.h"

#include <atomic>
#include <chrono>

#include "win/thread.h"

namespace winplat::thread {

namespace {

thread_local DWORD currentId = 0;

}  // namespace

void ThreadObject::Finish(DWORD exitCode) {
    {
        std::lock_guard lock(mutex_);
        done_ = true;
        exitCode_ = exitCode;
    }
    finished_.notify_all();
}

bool ThreadObject::WaitFinished(DWORD milliseconds) {
    std::unique_lock lock(mutex_);
    if (milliseconds == INFINITE) {
        finished_.wait(lock, [this] { return done_; });
        return true;
    }
    return finished_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                              [this] { return done_; });
}

// While the thread runs this still writes the initial 0; only a true return makes it the result.
bool ThreadObject::ExitCode(DWORD& exitCode) const {
    std::lock_guard lock(mutex_);
    exitCode = exitCode_;
    return done_;
}

DWORD NewThreadId() {
    // Multiples of four, as the platform hands them out; never zero.
    static std::atomic<DWORD> next{0};
    // fetch_add gives the old value, so the first id is 4 and the next 8.
    return next.fetch_add(4) + 4;
}

void AdoptThreadId(DWORD id) {
    currentId = id;
}

}  // namespace winplat::thread

DWORD WINAPI GetCurrentThreadId(void) {
    if (winplat::thread::currentId == 0) {
        winplat::thread::currentId = winplat::thread::NewThreadId();
    }
    return winplat::thread::currentId;
}
