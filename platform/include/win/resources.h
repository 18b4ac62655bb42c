// Resources of a module, looked up by number: bitmaps, icons and cursors.
#pragma once

#include "win/types.h"

#define MAKEINTRESOURCE MAKEINTRESOURCEA

// Resource types.
#define RT_CURSOR MAKEINTRESOURCEA(1)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_GROUP_CURSOR MAKEINTRESOURCEA(12)
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)

// A new screen bitmap made from the module's bitmap resource; DeleteObject releases it.
HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name);

// The module's icon or cursor; loading the same one again hands back the same handle.
HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name);
