/*
 * Translates errno values into the layer's error codes through one switch, and can leave the
 * result as the calling thread's last error.
 */
#include "kernel/system_error.h"

#include <cerrno>

#include "win/kernel.h"

namespace winplat {

DWORD ErrorFromErrno(int error) {
    switch (error) {
        case 0:
            return ERROR_SUCCESS;
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        // A read-only file system and a directory used as a file are reported like missing
        // permission.
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return ERROR_ACCESS_DENIED;
        case EMFILE:
        case ENFILE:
            return ERROR_TOO_MANY_OPEN_FILES;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        case EBADF:
            return ERROR_INVALID_HANDLE;
        case EINVAL:
            return ERROR_INVALID_PARAMETER;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        case EILSEQ:
            return ERROR_INVALID_NAME;
        case EIO:
            return ERROR_READ_FAULT;
        // An errno with no case of its own still gives a nonzero code, so a failure never looks
        // like ERROR_SUCCESS.
        default:
            return ERROR_GEN_FAILURE;
    }
}

void SetLastErrorFromErrno(int error) {
    SetLastError(ErrorFromErrno(error));
}

}  // namespace winplat
