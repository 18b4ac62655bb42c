// The layer's default font: ANSI text (Windows-1251 with its escape, text/codepage_1251.h) drawn
// into a surface, one cell per byte or escape, or, for a text with characters beyond the code
// page, laid out as the platform lays text out (text/default_font.h).
#pragma once

#include <cstdint>

#include "core/scale.h"
#include "core/surface.h"
#include "text/default_font.h"
#include "win/types.h"

namespace winplat::text {

// Draws `length` bytes of the ANSI text `text` with the top-left of the first cell at (x, y),
// clipped to `clip` (logical positions on the surface); TRANSPARENT leaves the background, OPAQUE
// fills each cell with `background` first. The cells and the pens are placed as at scale 1; the
// glyphs are rendered at the surface's device size. Colours are surface pixels (0x00RRGGBB).
void DrawText1251(Surface& surface, int x, int y, const char* text, int length, std::uint32_t color,
                  bool opaque, std::uint32_t background, const RECT& clip);
// The same in `font` (a font made under another configuration of fontconfig), on a surface at
// scale 1.
void DrawText1251(const Font& font, Surface& surface, int x, int y, const char* text, int length,
                  std::uint32_t color, bool opaque, std::uint32_t background, const RECT& clip);

// The extent of the cells of the string: the width of the laid-out text (a text of the code page:
// the sum of the advances) by the cell height. An escape cut short by `length` is the unassigned
// byte and the bytes after it.
SIZE MeasureText1251(const char* text, int length);
SIZE MeasureText1251(const Font& font, const char* text, int length);

// Makes the fonts that drawing on a surface at `scale` needs (the default font at that device
// size is made at its first use) and answers whether they are there: false without the memory for
// them. After true, a text of the code page is drawn and measured without memory, so that a
// drawing that asks first draws its texts whole or, having drawn nothing yet, not at all.
bool FontsReadyAt(Scale scale);

// The height of a cell, and the distance from its top to the baseline.
int CellHeight();
int Ascent();

}  // namespace winplat::text
