// The banner and the ten lines of help text.
#pragma once

#include <windows.h>

void PaintHelp(HDC dc);
