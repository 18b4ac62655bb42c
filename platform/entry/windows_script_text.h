// The Windows build's texts with characters beyond Windows-1251 (a name in Hebrew, Arabic,
// Vietnamese, Chinese): drawn through the system's script support and font linking. The System
// font, a raster font of one code page's characters, takes part in neither: the system lays out
// complex scripts and links fonts only for TrueType faces. So such a text is drawn whole (its
// bidirectional order and its shaping need the whole line) in the system's TrueType interface face
// at the System font's height and weight; a text of the code page keeps the System font.
#pragma once

#include <windows.h>

#include <string>

namespace winplat::entry {

// Draws `text` with the top-left of its first cell at (x, y), as TextOutW does, in the interface
// face of the height and weight of `dc`'s current font; the font of `dc` is left as it was.
BOOL DrawTextOfScripts(HDC dc, int x, int y, const std::wstring& text);

}  // namespace winplat::entry
