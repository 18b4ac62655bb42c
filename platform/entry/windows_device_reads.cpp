#include "entry/windows_device_reads.h"

#include <atomic>

// This file calls the system's own functions.
#undef ReadFile
#undef CancelSynchronousIo

namespace winplat::entry {

namespace {

// How long a read of a communications device waits for a byte before it looks whether it was
// cancelled, in milliseconds: a Stop is seen within this.
constexpr DWORD kWaitSlice = 100;

// A thread's read of a communications device while it waits, on the reading thread's stack, in
// the list of such reads that a cancel looks through.
struct DeviceRead {
    DWORD thread;
    std::atomic<bool> cancelled{false};
    DeviceRead* next = nullptr;
};

SRWLOCK readsLock = SRWLOCK_INIT;
DeviceRead* reads = nullptr;

// Puts `read` in the list for as long as it lives.
class ListedRead {
  public:
    explicit ListedRead(DeviceRead& read) : read_(read) {
        AcquireSRWLockExclusive(&readsLock);
        read_.next = reads;
        reads = &read_;
        ReleaseSRWLockExclusive(&readsLock);
    }
    ~ListedRead() {
        AcquireSRWLockExclusive(&readsLock);
        DeviceRead** link = &reads;
        while (*link != &read_) {
            link = &(*link)->next;
        }
        *link = read_.next;
        ReleaseSRWLockExclusive(&readsLock);
    }
    ListedRead(const ListedRead&) = delete;
    ListedRead& operator=(const ListedRead&) = delete;

  private:
    DeviceRead& read_;
};

// Whether `file` is a communications device whose reads wait for a byte in slices: it is given
// those time-outs, the write time-outs kept, the first time. A read that finds a byte returns at
// once with what has arrived; one that finds none within the slice returns with no bytes.
bool ReadsInSlices(HANDLE file) {
    COMMTIMEOUTS timeouts;
    if (GetFileType(file) != FILE_TYPE_CHAR || !GetCommTimeouts(file, &timeouts)) {
        return false;
    }
    if (timeouts.ReadIntervalTimeout == MAXDWORD &&
        timeouts.ReadTotalTimeoutMultiplier == MAXDWORD &&
        timeouts.ReadTotalTimeoutConstant == kWaitSlice) {
        return true;
    }
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
    timeouts.ReadTotalTimeoutConstant = kWaitSlice;
    return SetCommTimeouts(file, &timeouts) != FALSE;
}

}  // namespace

BOOL WINAPI ReadFileOrDevice(HANDLE file, LPVOID buffer, DWORD size, LPDWORD bytesRead,
                             LPOVERLAPPED overlapped) {
    if (overlapped != nullptr || size == 0 || !ReadsInSlices(file)) {
        return ReadFile(file, buffer, size, bytesRead, overlapped);
    }
    DeviceRead read{GetCurrentThreadId()};
    ListedRead listed(read);
    for (;;) {
        const BOOL done = ReadFile(file, buffer, size, bytesRead, nullptr);
        if (!done || *bytesRead > 0) {
            return done;
        }
        if (read.cancelled) {
            SetLastError(ERROR_OPERATION_ABORTED);
            return FALSE;
        }
    }
}

BOOL WINAPI CancelThreadIo(HANDLE thread) {
    const BOOL cancelled = CancelSynchronousIo(thread);
    const DWORD error = GetLastError();
    const DWORD id = GetThreadId(thread);
    bool waiting = false;
    AcquireSRWLockExclusive(&readsLock);
    for (DeviceRead* read = reads; read != nullptr; read = read->next) {
        if (id != 0 && read->thread == id) {
            read->cancelled = true;
            waiting = true;
        }
    }
    ReleaseSRWLockExclusive(&readsLock);
    if (cancelled || waiting) {
        return TRUE;
    }
    SetLastError(error);
    return FALSE;
}

}  // namespace winplat::entry
