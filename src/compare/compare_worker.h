// The comparison worker: the one background thread, which runs the comparison in front of the user
// with a growing progress bar and draws the result screen when it ends.
#pragma once

#include <windows.h>

// Starts the worker unless one is running. workerRunning is raised before the thread exists, so a
// paint that comes before the thread has run starts no second one. When the thread cannot be
// created, the comparison is not performed: the phase ends at once and the window is invalidated,
// so that the next paint shows the result.
void StartCompareWorker();

DWORD WINAPI CompareThreadProc(LPVOID unused);

// The width in pixels of the progress bar after pairCount of shorterLength byte pairs: 0 to 300,
// and 300 once the pairs reach the length, including a length of 0.
LONG ProgressBarWidth(ULONGLONG pairCount, ULONGLONG shorterLength);
