/*
 * Moves the read position of an open file by handing the move to lseek. The position belongs to
 * the descriptor, so every user of the same file object shares it, and the next ReadFile starts
 * from it.
 */
#include <unistd.h>

#include <cerrno>

#include "file/file_object.h"
#include "kernel/system_error.h"
#include "win/file.h"
#include "win/kernel.h"

BOOL WINAPI SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition,
                             DWORD moveMethod) {
    auto object = winplat::FindFile(file);
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const int whence = moveMethod == FILE_BEGIN     ? SEEK_SET
                       : moveMethod == FILE_CURRENT ? SEEK_CUR
                       : moveMethod == FILE_END     ? SEEK_END
                                                    : -1;
    if (whence < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const off_t position = ::lseek(object->Descriptor(), distance.QuadPart, whence);
    if (position < 0) {
        // A pipe has no position to move (ESPIPE); EINVAL is taken as a move to before the start,
        // such as -1 from FILE_BEGIN.
        SetLastError(errno == ESPIPE   ? ERROR_INVALID_FUNCTION
                     : errno == EINVAL ? ERROR_NEGATIVE_SEEK
                                       : winplat::ErrorFromErrno(errno));
        return FALSE;
    }
    if (newPosition != nullptr) {
        newPosition->QuadPart = position;
    }
    return TRUE;
}
