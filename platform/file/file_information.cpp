/*
 * Describes an open file in the platform's terms from a single fstat of its descriptor. Both calls
 * start with StatusOf, which finds the object and sets the last error when it fails, so they need
 * only return their own failure value. On success they set ERROR_SUCCESS, which lets a caller tell
 * a real answer from an error left by an earlier call.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <memory>

#include "file/file_object.h"
#include "kernel/system_error.h"
#include "win/file.h"
#include "win/kernel.h"

namespace {

// The status of the file behind `file`; null, with the last error set, when there is none.
std::shared_ptr<winplat::FileObject> StatusOf(HANDLE file, struct stat& status) {
    // Holding the shared pointer keeps the descriptor open during fstat, even if another thread
    // closes the handle meanwhile.
    auto object = winplat::FindFile(file);
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (::fstat(object->Descriptor(), &status) != 0) {
        winplat::SetLastErrorFromErrno(errno);
        return nullptr;
    }
    return object;
}

// Seconds since 1970 as 100-nanosecond intervals since 1601.
FILETIME FileTimeOf(const timespec& time) {
    // The epoch itself, 0 seconds, becomes 116444736000000000 intervals. The shift is added while
    // the seconds are still signed, so times before 1970 come out right too, back to 1601.
    constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;
    const std::uint64_t intervals =
        static_cast<std::uint64_t>(time.tv_sec + kSecondsFrom1601To1970) * 10000000u +
        static_cast<std::uint64_t>(time.tv_nsec) / 100u;
    return {static_cast<DWORD>(intervals), static_cast<DWORD>(intervals >> 32)};
}

}  // namespace

DWORD WINAPI GetFileType(HANDLE file) {
    struct stat status;
    if (StatusOf(file, status) == nullptr) {
        return FILE_TYPE_UNKNOWN;
    }
    SetLastError(ERROR_SUCCESS);
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
        return FILE_TYPE_PIPE;
    }
    if (S_ISCHR(status.st_mode)) {
        return FILE_TYPE_CHAR;
    }
    // Whatever is no pipe, socket or character device counts as a disk file, block devices
    // included.
    return FILE_TYPE_DISK;
}

BOOL WINAPI GetFileInformationByHandle(HANDLE file, LPBY_HANDLE_FILE_INFORMATION information) {
    struct stat status;
    if (StatusOf(file, status) == nullptr) {
        return FALSE;
    }
    if (information == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto device = static_cast<std::uint64_t>(status.st_dev);
    const auto number = static_cast<std::uint64_t>(status.st_ino);
    const auto size = static_cast<std::uint64_t>(status.st_size);
    // Read-only means that no write bit is set for owner, group or others: 0444 is read-only, 0644
    // and 0200 are not. Whether this process may write is not asked.
    information->dwFileAttributes =
        (status.st_mode & 0222) == 0 ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
    information->ftCreationTime = FileTimeOf(status.st_ctim);
    information->ftLastAccessTime = FileTimeOf(status.st_atim);
    information->ftLastWriteTime = FileTimeOf(status.st_mtim);
    // A device number of more than 32 bits is folded, so that its high bits still count.
    information->dwVolumeSerialNumber = static_cast<DWORD>(device ^ (device >> 32));
    // A size of 5 GiB, 0x140000000, is split into 1 in the high half and 0x40000000 in the low
    // one.
    information->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    information->nFileSizeLow = static_cast<DWORD>(size);
    information->nNumberOfLinks = static_cast<DWORD>(status.st_nlink);
    // The inode number is unique only within its device, so callers comparing two files need the
    // volume serial number as well as both index halves.
    information->nFileIndexHigh = static_cast<DWORD>(number >> 32);
    information->nFileIndexLow = static_cast<DWORD>(number);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
