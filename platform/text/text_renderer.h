// The layer's default font: single-byte Windows-1251 text drawn into a surface, one cell per
// character.
#pragma once

#include <cstdint>

#include "core/surface.h"
#include "win/types.h"

namespace winplat::text {

// Draws `length` bytes of Windows-1251 `text` with the top-left of the first cell at (x, y) in
// surface pixels, clipped to `clip`; TRANSPARENT leaves the background, OPAQUE fills each cell with
// `background` first. Colours are surface pixels (0x00RRGGBB).
void DrawText1251(Surface& surface, int x, int y, const char* text, int length, std::uint32_t color,
                  bool opaque, std::uint32_t background, const RECT& clip);

// The extent of the cells of the string: the sum of the advances by the cell height.
SIZE MeasureText1251(const char* text, int length);

// The height of a cell, and the distance from its top to the baseline.
int CellHeight();
int Ascent();

}  // namespace winplat::text
