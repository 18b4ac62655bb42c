#include <unistd.h>

#include <cerrno>

#include "file/file_object.h"
#include "kernel/system_error.h"
#include "win/file.h"
#include "win/kernel.h"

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
    ssize_t count;
    do {
        count = ::read(object->Descriptor(), buffer, size);
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        winplat::SetLastErrorFromErrno(errno);
        return FALSE;
    }
    *bytesRead = static_cast<DWORD>(count);
    return TRUE;
}
