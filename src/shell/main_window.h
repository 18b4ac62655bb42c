// The main window's procedure and the small procedures it hands its messages to.
#pragma once

#include <windows.h>

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// WM_CREATE: loads the five bitmaps and creates the Stop and Close buttons.
void OnCreate(HWND window);

// WM_COMMAND: a click on Stop asks the comparison to stop; a click on Close does the same while a
// comparison runs, and otherwise destroys the window.
void OnCommand(HWND window, WPARAM wParam);

// The timer that repeats a stop's cancel of the worker's file read until the worker has ended.
constexpr UINT_PTR IDT_STOP_RETRY = 1;

// WM_TIMER: while a stopped worker still runs, its file read is cancelled once more; once it has
// ended, the timer ends too.
void OnTimer(HWND window, WPARAM timerId);

// WM_DESTROY: tells a running comparison to stop, lets go of the bitmaps and the worker's handle,
// and ends the message loop.
void OnDestroy();
