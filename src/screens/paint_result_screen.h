// The verdict: background, optional help, version line, names, status line, result message and
// the check mark or the cross. Drawn by the worker when it ends, then on every paint; the caller
// draws between BeginWindowDrawing and EndWindowDrawing.
#pragma once

#include <windows.h>

void PaintResultScreen(HDC dc);
