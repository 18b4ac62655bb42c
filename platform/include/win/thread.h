// Thread services of the layer: starting a thread, waiting for it, its identity and sleeping.
#pragma once

#include "win/types.h"

typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID parameter);

#define INFINITE 0xFFFFFFFF

#define WAIT_OBJECT_0 ((DWORD)0x00000000)
#define WAIT_TIMEOUT ((DWORD)0x00000102)
#define WAIT_FAILED ((DWORD)0xFFFFFFFF)

#define STILL_ACTIVE ((DWORD)259)

// Starts `start(parameter)` on a new thread at once. The handle stays valid until CloseHandle;
// closing it never stops the thread. `flags` must be 0; other creation flags are refused. The stack
// reserved is 1 MiB, or `stackSize` rounded up to whole MiB when that is more; a thread that cannot
// get it is not created (ERROR_NOT_ENOUGH_MEMORY).
HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize,
                           LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags,
                           LPDWORD threadId);

// Waits until the thread behind `object` has ended, for at most `milliseconds` (INFINITE: no
// limit). WAIT_OBJECT_0 once it has, WAIT_TIMEOUT if not yet, WAIT_FAILED for a bad handle.
DWORD WINAPI WaitForSingleObject(HANDLE object, DWORD milliseconds);

// The start routine's result once the thread has ended, STILL_ACTIVE before.
BOOL WINAPI GetExitCodeThread(HANDLE thread, LPDWORD exitCode);

DWORD WINAPI GetCurrentThreadId(void);
void WINAPI Sleep(DWORD milliseconds);
