// file services of the layer: opening an existing file for reading, reading it, its size, type and
// identity.
#pragma once

#include "win/types.h"

#define GENERIC_READ 0x80000000UL

#define FILE_SHARE_READ 0x00000001UL
#define FILE_SHARE_WRITE 0x00000002UL
#define FILE_SHARE_DELETE 0x00000004UL

#define OPEN_EXISTING 3UL

#define FILE_ATTRIBUTE_READONLY 0x00000001UL
#define FILE_ATTRIBUTE_NORMAL 0x00000080UL
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000UL

// Asynchronous reads are not offered: every call takes a null pointer of this type.
struct OVERLAPPED;
typedef OVERLAPPED* LPOVERLAPPED;

// Opens an existing file for reading. `name` is the layer's ANSI text (text/codepage_1251.h), which
// stands for the exact bytes of the file's name. Only GENERIC_READ access and OPEN_EXISTING are
// served; the share flags are accepted, as the file system shares every file. A folder, a missing
// file or a name that names no file (a 0x98 outside a well-formed escape) gives
// INVALID_HANDLE_VALUE and an error code.
HANDLE WINAPI CreateFileA(LPCSTR name, DWORD access, DWORD shareMode,
                          LPSECURITY_ATTRIBUTES security, DWORD creationDisposition,
                          DWORD flagsAndAttributes, HANDLE templateFile);

// Reads up to `size` bytes at the file's position. At the end of the file it succeeds with
// *bytesRead 0. `overlapped` must be null. A read that has to wait (a pipe or FIFO before its
// writer has sent or closed; a FIFO whose writer has not come yet) waits until then, and
// CancelSynchronousIo on the reading thread ends the wait: the read then fails with
// ERROR_OPERATION_ABORTED.
BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD bytesRead,
                     LPOVERLAPPED overlapped);

// The size of the file in bytes.
BOOL WINAPI GetFileSizeEx(HANDLE file, PLARGE_INTEGER size);

// What a file handle stands for.
#define FILE_TYPE_UNKNOWN 0x0000UL
#define FILE_TYPE_DISK 0x0001UL  // a file on a disk, or a disk itself
#define FILE_TYPE_CHAR 0x0002UL  // a character device: a terminal, a printer, /dev/zero
#define FILE_TYPE_PIPE 0x0003UL  // a pipe, a FIFO or a socket

// The type of the file behind `file`. FILE_TYPE_UNKNOWN with ERROR_INVALID_HANDLE when it is no
// file handle; with any type found, the last error is ERROR_SUCCESS.
DWORD WINAPI GetFileType(HANDLE file);

// A moment as 100-nanosecond intervals since 1601-01-01 00:00 UTC.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct BY_HANDLE_FILE_INFORMATION {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD dwVolumeSerialNumber;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD nNumberOfLinks;
    DWORD nFileIndexHigh;
    DWORD nFileIndexLow;
};
typedef BY_HANDLE_FILE_INFORMATION* LPBY_HANDLE_FILE_INFORMATION;

// The attributes, times, size, links and identity of the file behind `file`. Two handles whose
// volume serial number and file index are both equal stand for the same file: here the device and
// the file number of the system underneath. The creation time is the time of the last change of the
// file's status, the nearest the system keeps.
BOOL WINAPI GetFileInformationByHandle(HANDLE file, LPBY_HANDLE_FILE_INFORMATION information);

// Cancels the read that the thread behind `thread` (a handle from CreateThread) is making. A read
// that was cancelled fails with ERROR_OPERATION_ABORTED; one that had its data already may still
// succeed. FALSE with ERROR_NOT_FOUND when the thread is making no read at the moment: the cancel
// then changes nothing, and its next read is not cancelled by it.
BOOL WINAPI CancelSynchronousIo(HANDLE thread);
