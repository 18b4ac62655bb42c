// file services of the layer: opening an existing file for reading, reading it, its size.
#pragma once

#include "win/types.h"

#define GENERIC_READ 0x80000000UL

#define FILE_SHARE_READ 0x00000001UL
#define FILE_SHARE_WRITE 0x00000002UL
#define FILE_SHARE_DELETE 0x00000004UL

#define OPEN_EXISTING 3UL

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

// Cancels the read that the thread behind `thread` (a handle from CreateThread) is making. A read
// that was cancelled fails with ERROR_OPERATION_ABORTED; one that had its data already may still
// succeed. FALSE with ERROR_NOT_FOUND when the thread is making no read at the moment: the cancel
// then changes nothing, and its next read is not cancelled by it.
BOOL WINAPI CancelSynchronousIo(HANDLE thread);
