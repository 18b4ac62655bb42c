// The Windows build's reads of a file and their cancel, for a communications device (a serial port)
// that may never send: the program reads its files with ReadFile on the worker thread and ends a
// read that waits with CancelSynchronousIo from the window's thread. A serial port's driver
// completes a cancelled read, but its time-outs are whatever the last program that used it left
// (a read may then give no bytes at once, which the program would take for the file's end), and
// Wine never reaches a synchronous read of a serial port with a cancel. So a read of a
// communications device waits for its first byte in slices of a time-out of its own, and looks
// between them whether its thread's read was cancelled; every other read is the system's own.
//
// How the program reaches them: as the calls of windows_text_calls.h, by macros in a header that
// the Windows build includes first into every file of the program (src/CMakeLists.txt).
#pragma once

#include <windows.h>

namespace winplat::entry {

// ReadFile. On a communications device, a synchronous read of one byte or more gives what has
// arrived as soon as a byte is there, and never ends with no bytes: it waits until a byte arrives,
// the read fails, or CancelThreadIo cancels it (ERROR_OPERATION_ABORTED).
BOOL WINAPI ReadFileOrDevice(HANDLE file, LPVOID buffer, DWORD size, LPDWORD bytesRead,
                             LPOVERLAPPED overlapped);

// CancelSynchronousIo, which also cancels the read of a communications device that `thread` waits
// in. Succeeds when either was cancelled.
BOOL WINAPI CancelThreadIo(HANDLE thread);

}  // namespace winplat::entry

#define ReadFile ::winplat::entry::ReadFileOrDevice
#define CancelSynchronousIo ::winplat::entry::CancelThreadIo
