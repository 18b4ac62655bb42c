// file services of the layer: opening an existing file for reading, reading it, its position, size,
// type and identity, and seeing it in memory through a mapping's views.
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

// Where a move of the file's position counts from.
#define FILE_BEGIN 0UL
#define FILE_CURRENT 1UL
#define FILE_END 2UL

// Moves the position of a disk file, from which the next ReadFile reads, by `distance` bytes from
// `moveMethod`, and gives the new position in *newPosition unless that is null. A position past the
// end is allowed (a read there gives the end); one before the start fails with ERROR_NEGATIVE_SEEK.
// A pipe or a device has no position: ERROR_INVALID_FUNCTION.
BOOL WINAPI SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition,
                             DWORD moveMethod);

// File mappings: a disk file's bytes seen in memory, read-only, through views of parts of it.
#define PAGE_READONLY 0x02UL
#define FILE_MAP_READ 0x0004UL

// A read-only mapping of the disk file behind `file`, of `maximumSize` bytes (high and low halves)
// or, with both 0, of the file's size now; null and an error code when none is made. Only
// PAGE_READONLY mappings of a file are served, unnamed (`name` null) and with the default security;
// the paging file's memory (INVALID_HANDLE_VALUE) and any other protection give
// ERROR_NOT_SUPPORTED, a file of no bytes ERROR_FILE_INVALID, a size larger than the file (which a
// read-only mapping cannot grow) ERROR_NOT_ENOUGH_MEMORY, a pipe or device ERROR_INVALID_FUNCTION.
// The mapping keeps the file open: its file handle may be closed before the mapping's, and the
// mapping's own handle (closed with CloseHandle) may be closed while its views are mapped.
HANDLE WINAPI CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES attributes, DWORD protect,
                                 DWORD maximumSizeHigh, DWORD maximumSizeLow, LPCSTR name);

// Maps `bytesToMap` bytes of the mapping from the file offset given in two halves (0 bytes: to the
// mapping's end) and gives the view's first byte; null and an error code when it is not mapped.
// Only FILE_MAP_READ is served (other access: ERROR_ACCESS_DENIED). The offset must be a multiple
// of the allocation granularity, 64 KiB as on the platform (else ERROR_MAPPED_ALIGNMENT), and the
// view must lie within the mapping (else ERROR_ACCESS_DENIED). The bytes of the last page past the
// mapping's end read as zeros. When the file is made shorter while the view is mapped, or a page of
// it cannot be read from the disk, the platform raises EXCEPTION_IN_PAGE_ERROR on access; here such
// a page of a view reads as zeros on the thread that mapped the view, and the view is marked
// (winplat/view_faults.h).
LPVOID WINAPI MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow,
                            SIZE_T bytesToMap);

// Unmaps the view whose first byte is `base`, as MapViewOfFile gave it; any other address fails
// with ERROR_INVALID_ADDRESS.
BOOL WINAPI UnmapViewOfFile(LPCVOID base);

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
