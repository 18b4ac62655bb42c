// The faces of the layer's font: opened at its pixel size, their glyphs rendered monochrome and
// hinted.
#pragma once

#include "text/default_font.h"
#include "text/font_file.h"

namespace winplat::text {

// Face `file` in `library` with an em of `size` 64ths of a pixel; null if FreeType cannot open it
// or the face has no such size (a bitmap face of other sizes).
Face OpenFace(FT_LibraryRec_* library, const FontFile& file, long size);

// Renders glyph `index` of `face` into `glyph` (not marked as in the face); false if FreeType
// cannot.
bool RenderGlyph(FT_FaceRec_* face, unsigned index, Glyph& glyph);

}  // namespace winplat::text
