#include "text/default_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include <algorithm>
#include <cstdio>
#include <memory>

#include "text/codepage_1251.h"

namespace winplat::text {

namespace {

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<FT_LibraryRec_, LibraryDeleter>;
using Face = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

constexpr unsigned char kDefaultCharacter = 0x20;

int PixelsUp(FT_Pos value) {
    return static_cast<int>((value + 63) >> 6);
}

// Renders glyph `index` of `face` as a hinted monochrome bitmap; false if FreeType cannot.
bool RenderGlyph(FT_Face face, FT_UInt index, Glyph& glyph) {
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) {
        return false;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.rows != 0 && bitmap.width != 0) {
        return false;
    }
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.ink.assign(static_cast<std::size_t>(glyph.width) * glyph.rows, 0);
    const int stride = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
    for (int row = 0; row < glyph.rows; ++row) {
        // A negative pitch stores the rows bottom-up.
        const int stored = bitmap.pitch < 0 ? glyph.rows - 1 - row : row;
        const unsigned char* bits = bitmap.buffer + static_cast<std::size_t>(stored) * stride;
        for (int column = 0; column < glyph.width; ++column) {
            glyph.ink[row * glyph.width + column] = (bits[column >> 3] >> (7 - (column & 7))) & 1;
        }
    }
    return true;
}

}  // namespace

const Font& Font::Default() {
    static const Font* const font = new Font();
    return *font;
}

Font::Font() {
    std::optional<FontFile> file = FindDefaultFontFile();
    if (file && Render(*file)) {
        file_ = std::move(file);
        return;
    }
    std::fprintf(stderr, "winplat: no usable font found through fontconfig; text is not drawn\n");
    UseBlankCells();
}

bool Font::Render(const FontFile& file) {
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        return false;
    }
    Library library(rawLibrary);
    // The classic TrueType interpreter, whatever FREETYPE_PROPERTIES says, so that the same face
    // gives the same pixels everywhere.
    FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
    FT_Property_Set(library.get(), "truetype", "interpreter-version", &interpreter);

    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), file.path.c_str(), file.index, &rawFace) != 0) {
        return false;
    }
    Face face(rawFace);
    if (FT_Set_Pixel_Sizes(face.get(), 0, kPixelSize) != 0) {
        return false;
    }
    const FT_Size_Metrics& metrics = face->size->metrics;
    ascent_ = std::max(kSystemAscent, PixelsUp(metrics.ascender));
    descent_ = std::max(kSystemDescent, PixelsUp(-metrics.descender));

    const std::array<char32_t, 256> unicode = UnicodeOf1251();
    const FT_UInt defaultIndex = FT_Get_Char_Index(face.get(), kDefaultCharacter);
    Glyph defaultGlyph;
    if (!RenderGlyph(face.get(), defaultIndex, defaultGlyph)) {
        return false;
    }
    for (int byte = 0; byte < 256; ++byte) {
        Glyph& glyph = glyphs_[byte];
        const FT_UInt index =
            unicode[byte] == kNoCharacter ? 0 : FT_Get_Char_Index(face.get(), unicode[byte]);
        if (index != 0 && RenderGlyph(face.get(), index, glyph)) {
            glyph.inFace = true;
        } else {
            glyph = defaultGlyph;
            glyph.inFace = false;
        }
        minLeft_ = std::min(minLeft_, glyph.left);
    }
    return true;
}

void Font::UseBlankCells() {
    for (Glyph& glyph : glyphs_) {
        glyph = Glyph{};
        glyph.advance = kFallbackAdvance;
    }
    ascent_ = kSystemAscent;
    descent_ = kSystemDescent;
    minLeft_ = 0;
}

}  // namespace winplat::text
