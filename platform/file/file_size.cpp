/*
 * Reports the size that fstat gives at the moment of the call. The handle is checked before the
 * pointer, so when both are bad the error is ERROR_INVALID_HANDLE.
 */
#include <sys/stat.h>

#include <cerrno>

#include "file/file_object.h"
#include "kernel/system_error.h"
#include "win/file.h"
#include "win/kernel.h"

BOOL WINAPI GetFileSizeEx(HANDLE file, PLARGE_INTEGER size) {
    auto object = winplat::FindFile(file);
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (size == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    struct stat status;
    if (::fstat(object->Descriptor(), &status) != 0) {
        winplat::SetLastErrorFromErrno(errno);
        return FALSE;
    }
    size->QuadPart = status.st_size;
    return TRUE;
}
