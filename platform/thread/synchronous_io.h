// The synchronous file operation of one thread, which another thread may cancel. A read that has to
// wait for its data (a pipe, a FIFO with no writer yet, a terminal) waits here, on its descriptor
// and on the thread's own cancel descriptor at once, so that a cancel ends the wait at any moment.
// A cancel reaches only an operation in progress, as on the platform: one that finds none changes
// nothing, and no later operation sees it.
#pragma once

#include <memory>
#include <mutex>

namespace winplat::thread {

class SynchronousIo {
  public:
    SynchronousIo() = default;
    ~SynchronousIo();
    SynchronousIo(const SynchronousIo&) = delete;
    SynchronousIo& operator=(const SynchronousIo&) = delete;

    // The owning thread: an operation begins. False, with errno set, when no cancel descriptor can
    // be made for it.
    bool Begin();
    // The owning thread, within an operation: waits until `descriptor` has something to read or
    // to report (data, its end, an error). False when the operation was cancelled; a failed wait
    // also gives false, with errno set and `cancelled` false.
    bool WaitReadable(int descriptor, bool& cancelled);
    // The owning thread: the operation has ended; a cancel that came for it is forgotten.
    void End();

    // Any thread: cancels the operation in progress. False when there is none.
    bool Cancel();

  private:
    std::mutex mutex_;
    int cancelFd_ = -1;  // readable once the operation in progress is cancelled
    bool inProgress_ = false;
    bool cancelled_ = false;
};

// The calling thread's record, made on first use unless the thread adopted one at its start.
SynchronousIo& CurrentSynchronousIo();
// The thread's first act: the record that its creator keeps for cancelling its operations, which
// outlives the thread's run.
void AdoptSynchronousIo(SynchronousIo* io);

// One operation of the calling thread, from Begin to End.
class SynchronousOperation {
  public:
    SynchronousOperation() : io_(CurrentSynchronousIo()), begun_(io_.Begin()) {}
    ~SynchronousOperation() {
        if (begun_) {
            io_.End();
        }
    }
    SynchronousOperation(const SynchronousOperation&) = delete;
    SynchronousOperation& operator=(const SynchronousOperation&) = delete;

    // False, with errno set, when the operation could not begin.
    bool Begun() const { return begun_; }
    bool WaitReadable(int descriptor, bool& cancelled) {
        return io_.WaitReadable(descriptor, cancelled);
    }

  private:
    SynchronousIo& io_;
    const bool begun_;
};

}  // namespace winplat::thread
