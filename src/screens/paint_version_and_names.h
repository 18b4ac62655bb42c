// The purple lines at the top of the start and result screens: the version line and the two names.
#pragma once

#include <windows.h>

// Sets the text colour and draws the version line (unless "-ni") and, with two names, the names
// (unless "-nn").
void PaintVersionAndNames(HDC dc);
