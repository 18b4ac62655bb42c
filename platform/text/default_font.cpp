/*
 * Picks the face that draws the layer's text and renders all 256 code page bytes with it ahead of
 * any drawing. The default constructor tries fontconfig's choice, then the Cyrillic candidates,
 * and settles for blank cells when none can be used; AtScale builds further fonts from the file
 * chosen there. Each attempt goes through Render, which drops the previous face first, and
 * HasCyrillic is asked only after it succeeds.
 */
#include "text/default_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "text/codepage_1251.h"
#include "text/face_rendering.h"

namespace winplat::text {

void LibraryDeleter::operator()(FT_LibraryRec_* library) const {
    FT_Done_FreeType(library);
}

void FaceDeleter::operator()(FT_FaceRec_* face) const {
    FT_Done_Face(face);
}

namespace {

constexpr unsigned char kDefaultCharacter = 0x20;

std::string Describe(const FontFile& file) {
    return file.family + " " + file.style + ", " + file.path;
}

// Rounds 64ths of a pixel up to whole pixels, so that the cell is not cut short: 640 gives 10 and
// 641 gives 11.
int PixelsUp(FT_Pos value) {
    return static_cast<int>((value + 63) >> 6);
}

// Renders the glyph of `character` in `face` (null for none) into `glyph`, or gives it
// `defaultGlyph` when the face has no glyph for it or FreeType cannot render it.
void RenderCharacter(FT_Face face, char32_t character, const Glyph& defaultGlyph, Glyph& glyph) {
    const FT_UInt index =
        face == nullptr || character == kNoCharacter ? 0 : FT_Get_Char_Index(face, character);
    if (index != 0 && RenderGlyph(face, index, glyph)) {
        glyph.inFace = true;
    } else {
        glyph = defaultGlyph;
    }
}

}  // namespace

const Font& Font::Default() {
    static const Font* const font = new Font();
    return *font;
}

const Font& Font::AtScale(Scale scale) {
    const Font& font = Default();
    if (scale.IsOne()) {
        return font;
    }
    static std::mutex made;
    static auto* const scaled = new std::map<int, const Font*>();
    std::lock_guard lock(made);
    // A new entry starts as null and is filled under the lock, so threads asking for one scale
    // share one font; if making it throws, the next call tries again.
    const Font*& at = (*scaled)[scale.Units()];
    if (at == nullptr) {
        // Multiplying before dividing keeps fractions of a pixel: at one and a half times kUnit,
        // 704 becomes 1056, an em of 16.5 pixels.
        at = new Font(font.File(),
                      static_cast<long>(kPixelSize) * 64 * scale.Units() / Scale::kUnit);
    }
    return *at;
}

Font::Font(const std::optional<FontFile>& file, long size) {
    if (!file || !Render(*file, size)) {
        UseBlankCells();
    }
}

Font::Font() {
    constexpr long kSize = kPixelSize * 64;
    const FontCatalogue fonts;
    const std::optional<FontFile> given = fonts.DefaultFontFile();
    const bool givenRenders = given && Render(*given, kSize);
    if (givenRenders && HasCyrillic()) {
        return;
    }
    std::string why =
        !given ? "fontconfig gives no font"
        : givenRenders
            ? "the font that fontconfig gives (" + Describe(*given) + ") has no Cyrillic letters"
            : "the font that fontconfig gives (" + Describe(*given) + ") cannot be loaded";
    // Whether another face was rendered over the given one (or over what is left of it).
    bool triedOther = false;
    for (const FontFile& other : fonts.CyrillicFontFiles()) {
        if (given && other.path == given->path && other.index == given->index) {
            continue;
        }
        // Set before the attempt, because even a Render that fails has already released the given
        // face.
        triedOther = true;
        if (Render(other, kSize) && HasCyrillic()) {
            complaint_ = "winplat: " + why + "; drawing text with " + Describe(other) + " instead";
            std::fprintf(stderr, "%s\n", complaint_.c_str());
            return;
        }
    }
    // With no other face tried, the given one is still in place; otherwise it has to be rendered
    // again, which may fail this time.
    if (givenRenders && (!triedOther || Render(*given, kSize))) {
        complaint_ =
            "winplat: " + why + ", nor does any other installed font: Russian text is drawn blank";
    } else {
        UseBlankCells();
        complaint_ = "winplat: " + why +
                     ", and no other font with Cyrillic letters can be loaded: text is not drawn";
    }
    std::fprintf(stderr, "%s\n", complaint_.c_str());
}

Font::~Font() = default;

void Font::Release() {
    // The face before the library it belongs to.
    face_.reset();
    library_.reset();
    file_.reset();
}

// The locals own the library and face until the end, so an early return closes both, the face
// first. After a failure the glyphs and metrics may not belong together: the caller must render
// again or call UseBlankCells.
bool Font::Render(const FontFile& file, long size) {
    Release();
    size_ = size;
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        return false;
    }
    Library library(rawLibrary);
    // The classic TrueType interpreter, whatever FREETYPE_PROPERTIES says, so that the same face
    // gives the same pixels everywhere.
    FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
    FT_Property_Set(library.get(), "truetype", "interpreter-version", &interpreter);

    Face face = OpenFace(library.get(), file, size);
    if (!face) {
        return false;
    }
    const FT_Size_Metrics& metrics = face->size->metrics;
    ascent_ = std::max(kSystemAscent, PixelsUp(metrics.ascender));
    // FreeType gives a descender below the baseline as negative: -170 becomes 170 64ths, 3 pixels
    // after rounding up.
    descent_ = std::max(kSystemDescent, PixelsUp(-metrics.descender));

    const std::array<char32_t, 256>& unicode = UnicodeOf1251();
    const FT_UInt defaultIndex = FT_Get_Char_Index(face.get(), kDefaultCharacter);
    if (!RenderGlyph(face.get(), defaultIndex, defaultGlyph_)) {
        return false;
    }
    // Copies of this glyph fill in for missing characters, and HasCyrillic tells them from real
    // ones by this flag.
    defaultGlyph_.inFace = false;
    for (int byte = 0; byte < 256; ++byte) {
        RenderCharacter(face.get(), unicode[byte], defaultGlyph_, glyphs_[byte]);
    }
    library_ = std::move(library);
    face_ = std::move(face);
    file_ = file;
    return true;
}

bool Font::HasCyrillic() const {
    // The letters А to я, Ё and ё.
    for (int byte = 0xC0; byte <= 0xFF; ++byte) {
        if (!glyphs_[byte].inFace) {
            return false;
        }
    }
    return glyphs_[0xA8].inFace && glyphs_[0xB8].inFace;
}

// With face_ null, DrawsInCells and Place keep to one cell per character, so ten characters
// measure 70 pixels and draw no ink.
void Font::UseBlankCells() {
    Release();
    for (Glyph& glyph : glyphs_) {
        glyph = Glyph{};
        glyph.advance = kFallbackAdvance;
    }
    defaultGlyph_ = glyphs_[0];
    ascent_ = kSystemAscent;
    descent_ = kSystemDescent;
}

}  // namespace winplat::text
