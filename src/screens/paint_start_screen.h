// The screen of the comparison phase until the worker has ended, or the help screen when the
// command line held no token. Classifies the arguments on its first call and starts the worker.
#pragma once

#include <windows.h>

void PaintStartScreen(HDC dc);
