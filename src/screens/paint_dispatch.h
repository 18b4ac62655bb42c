// The answer to WM_PAINT: the result screen once the comparison phase is over, the start screen
// before.
#pragma once

#include <windows.h>

void OnPaint(HWND window);
