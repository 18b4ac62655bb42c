#include "thread/synchronous_io.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace winplat::thread {

namespace {

// The thread's record, as a plain pointer: a thread-local that needs no destructor registers none
// when the thread first touches it, which can fail (and end the process) when memory is short. A
// thread that the layer starts adopts the record that its thread object keeps.
thread_local SynchronousIo* currentIo = nullptr;

}  // namespace

SynchronousIo::~SynchronousIo() {
    if (cancelFd_ >= 0) {
        ::close(cancelFd_);
    }
}

bool SynchronousIo::Begin() {
    std::lock_guard lock(mutex_);
    // Made at the first operation and kept until destruction; Cancel cannot touch it earlier,
    // because inProgress_ is still false.
    if (cancelFd_ < 0) {
        cancelFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (cancelFd_ < 0) {
            return false;
        }
    }
    inProgress_ = true;
    cancelled_ = false;
    return true;
}

bool SynchronousIo::WaitReadable(int descriptor, bool& cancelled) {
    // Only the owning thread changes the descriptor, so it is read without the lock.
    pollfd waits[2] = {{descriptor, POLLIN, 0}, {cancelFd_, POLLIN, 0}};
    int ready;
    do {
        ready = ::poll(waits, 2, -1);
    } while (ready < 0 && errno == EINTR);
    // A cancel wins when both are ready; the data then stays unread in the descriptor.
    cancelled = ready > 0 && waits[1].revents != 0;
    return ready > 0 && !cancelled;
}

void SynchronousIo::End() {
    std::lock_guard lock(mutex_);
    inProgress_ = false;
    if (cancelled_) {
        std::uint64_t count;
        while (::read(cancelFd_, &count, sizeof count) < 0 && errno == EINTR) {
        }
        cancelled_ = false;
    }
}

bool SynchronousIo::Cancel() {
    std::lock_guard lock(mutex_);
    if (!inProgress_) {
        return false;
    }
    // A second cancel of the same operation writes nothing more but still reports success.
    if (!cancelled_) {
        cancelled_ = true;
        std::uint64_t one = 1;
        while (::write(cancelFd_, &one, sizeof one) < 0 && errno == EINTR) {
        }
    }
    return true;
}

SynchronousIo& CurrentSynchronousIo() {
    if (currentIo == nullptr) {
        // Another thread (the program's first, a test's): a record of its own, which lives as
        // long as the thread.
        thread_local SynchronousIo own;
        currentIo = &own;
    }
    return *currentIo;
}

void AdoptSynchronousIo(SynchronousIo* io) {
    currentIo = io;
}

}  // namespace winplat::thread
