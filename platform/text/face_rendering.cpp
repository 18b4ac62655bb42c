/*
 * Opens a face at a requested size and turns its glyphs, one at a time, into ink of one byte per
 * pixel; a glyph that FreeType cannot load or render leaves the caller's Glyph untouched.
 */
#include "text/face_rendering.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace winplat::text {

Face OpenFace(FT_LibraryRec_* library, const FontFile& file, long size) {
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library, file.path.c_str(), file.index, &rawFace) != 0) {
        return nullptr;
    }
    Face face(rawFace);
    // The em's height in 64ths of a pixel, its width the same.
    FT_Size_RequestRec request{FT_SIZE_REQUEST_TYPE_NOMINAL, 0, size, 0, 0};
    if (FT_Request_Size(face.get(), &request) != 0) {
        return nullptr;
    }
    return face;
}

bool RenderGlyph(FT_Face face, unsigned index, Glyph& glyph) {
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) {
        return false;
    }
    // The face has one slot that the next load overwrites, so the pixels are copied out below.
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // An empty bitmap, as a space gives, passes whatever its mode, since there are no pixels to
    // read.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.rows != 0 && bitmap.width != 0) {
        return false;
    }
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    // Rounds to the nearest pixel: 415 64ths give 6, 416 give 7.
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.ink.assign(static_cast<std::size_t>(glyph.width) * glyph.rows, 0);
    const int stride = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
    for (int row = 0; row < glyph.rows; ++row) {
        // A negative pitch stores the rows bottom-up.
        const int stored = bitmap.pitch < 0 ? glyph.rows - 1 - row : row;
        const unsigned char* bits = bitmap.buffer + static_cast<std::size_t>(stored) * stride;
        for (int column = 0; column < glyph.width; ++column) {
            // The leftmost pixel is the highest bit of its byte: column 10 is in byte 1, shifted
            // right by 5.
            glyph.ink[row * glyph.width + column] = (bits[column >> 3] >> (7 - (column & 7))) & 1;
        }
    }
    return true;
}

}  // namespace winplat::text
