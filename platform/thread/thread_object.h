// The object behind a thread handle: the thread's identity and, once it has ended, its result. The
// thread itself is detached at start, so dropping the last handle never joins or stops it.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

#include "core/handle_table.h"
#include "thread/synchronous_io.h"
#include "win/types.h"

namespace winplat::thread {

class ThreadObject : public Object {
  public:
    explicit ThreadObject(DWORD id) : id_(id) {}

    DWORD Id() const { return id_; }

    // The thread's file operation, for CancelSynchronousIo; the thread adopts it at its start.
    const std::shared_ptr<SynchronousIo>& Io() const { return io_; }

    // Called once by the thread itself as its last act.
    void Finish(DWORD exitCode);

    // Waits until the thread has ended or `milliseconds` have passed (INFINITE: no limit).
    bool WaitFinished(DWORD milliseconds);

    // The result, or false while the thread runs.
    bool ExitCode(DWORD& exitCode) const;

  private:
    const DWORD id_;
    const std::shared_ptr<SynchronousIo> io_ = std::make_shared<SynchronousIo>();
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    DWORD exitCode_ = 0;
};

// Identities: each thread gets a new one the first time it asks, or at creation by CreateThread.
DWORD NewThreadId();
void AdoptThreadId(DWORD id);

}  // namespace winplat::thread
