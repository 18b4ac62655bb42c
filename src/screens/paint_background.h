// The tiled texture over the whole client area, with the embossed logo on it.
#pragma once

#include <windows.h>

void PaintBackground(HDC dc);
