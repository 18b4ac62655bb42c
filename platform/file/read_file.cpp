#include <unistd.h>

#include <cerrno>

#include "file/file_object.h"
#include "kernel/system_error.h"
#include "thread/synchronous_io.h"
#include "win/file.h"
#include "win/kernel.h"

namespace {

// Waits until the descriptor (opened non-blocking) has something to give, then reads it: the
// number of bytes, 0 at the end, or -1 with errno set. A FIFO whose writer has not come yet reports
// nothing to the wait, so it is read once the writer has sent bytes or has come and gone, as a
// reader whose open waited for the writer would read it. `cancelled` tells a cancelled wait.
ssize_t ReadWhenReady(int descriptor, void* buffer, DWORD size, bool& cancelled) {
    winplat::thread::SynchronousOperation operation;
    cancelled = false;
    if (!operation.Begun()) {
        return -1;
    }
    for (;;) {
        if (!operation.WaitReadable(descriptor, cancelled)) {
            return -1;
        }
        ssize_t count = ::read(descriptor, buffer, size);
        // Another reader of the same pipe may have taken the bytes first: wait again.
        if (count >= 0 || (errno != EAGAIN && errno != EINTR)) {
            return count;
        }
    }
}

}  // namespace

BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD bytesRead,
                     LPOVERLAPPED overlapped) {
    if (bytesRead != nullptr) {
        *bytesRead = 0;
    }
    // The lookup takes the layer lock; the read does not, since it may wait for ever (a pipe).
    auto object = winplat::FindFile(file);
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (overlapped != nullptr || bytesRead == nullptr || (buffer == nullptr && size != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool cancelled;
    ssize_t count = ReadWhenReady(object->Descriptor(), buffer, size, cancelled);
    if (cancelled) {
        SetLastError(ERROR_OPERATION_ABORTED);
        return FALSE;
    }
    if (count < 0) {
        winplat::SetLastErrorFromErrno(errno);
        return FALSE;
    }
    *bytesRead = static_cast<DWORD>(count);
    return TRUE;
}
