// The default font's texts with characters outside Windows-1251: laid out by the layout module
// with the faces the font gives it, each glyph rendered the first time it is drawn.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <dlfcn.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/layer_module.h"
#include "text/codepage_1251.h"
#include "text/default_font.h"
#include "text/face_rendering.h"
#include "text/layout_port.h"

namespace winplat::text {

namespace {

// The layout module's entry, loaded at the first text that needs it; null when the module is not
// there (each character then takes one cell of its face).
LayOutFunction LayoutModule() {
    static const LayOutFunction layOut = [] {
        void* module = LoadLayerModule(kLayoutModuleFile);
        return module != nullptr
                   ? reinterpret_cast<LayOutFunction>(dlsym(module, kLayoutModuleEntry))
                   : nullptr;
    }();
    return layOut;
}

}  // namespace

// The faces of the font as the layout sees them; used under the font's mutex.
class Font::Faces : public LayoutFaces {
  public:
    explicit Faces(const Font& font) : font_(font) {}

    // Finds the faces of the characters of `text` that the default face lacks and that were not
    // looked for before, with fontconfig loaded once for them all and let go again: its
    // configuration and caches stay mapped only while it is asked.
    void FindFallbackFaces(std::u32string_view text) {
        std::optional<FontCatalogue> catalogue;
        for (char32_t character : text) {
            if (FT_Get_Char_Index(font_.face_.get(), character) != 0 ||
                font_.faceOfCharacter_.contains(character)) {
                continue;
            }
            if (!catalogue) {
                catalogue.emplace();
            }
            font_.faceOfCharacter_[character] = FallbackFaceOf(*catalogue, character);
        }
    }

    int FaceOf(char32_t character) override {
        if (FT_Get_Char_Index(font_.face_.get(), character) != 0) {
            return 0;
        }
        const auto found = font_.faceOfCharacter_.find(character);
        return found != font_.faceOfCharacter_.end() ? found->second : 0;
    }

    bool Has(int face, char32_t character) override {
        return FT_Get_Char_Index(FreeTypeFace(face), character) != 0;
    }

    FT_FaceRec_* FreeTypeFace(int face) override {
        return face == 0 ? font_.face_.get() : font_.fallbackFaces_[face - 1].get();
    }

  private:
    // The first face nearest the default font that has `character` and opens at the font's pixel
    // size; 0 (the default face, whose box then draws) when none does.
    int FallbackFaceOf(const FontCatalogue& catalogue, char32_t character) {
        for (const FontFile& file : catalogue.FontFilesWith(character)) {
            const std::string key = file.path + ":" + std::to_string(file.index);
            const std::vector<std::string>& paths = font_.fallbackPaths_;
            if (const auto open = std::find(paths.begin(), paths.end(), key); open != paths.end()) {
                // Open already, for other characters: it serves if it has this one too.
                const int face = static_cast<int>(open - paths.begin()) + 1;
                if (Has(face, character)) {
                    return face;
                }
                continue;
            }
            if (Face face = OpenFace(font_.library_.get(), file, font_.size_);
                face && FT_Get_Char_Index(face.get(), character) != 0) {
                // Room for both first: a face is kept with its path or not at all.
                font_.fallbackFaces_.reserve(font_.fallbackFaces_.size() + 1);
                font_.fallbackPaths_.reserve(font_.fallbackPaths_.size() + 1);
                font_.fallbackPaths_.push_back(key);
                font_.fallbackFaces_.push_back(std::move(face));
                return static_cast<int>(font_.fallbackFaces_.size());
            }
        }
        return 0;
    }

    const Font& font_;
};

const Glyph& Font::CellGlyphOf(char32_t character) const {
    const int byte = character == kNoCharacter ? -1 : ByteOf1251(character);
    return byte >= 0 ? glyphs_[byte] : defaultGlyph_;
}

bool Font::DrawsInCells(std::string_view ansi) const {
    if (!face_) {
        return true;
    }
    while (!ansi.empty()) {
        const char32_t character = TakeCharacterOfAnsi(ansi);
        if (character != kNoCharacter && ByteOf1251(character) < 0) {
            return false;
        }
    }
    return true;
}

PlacedText Font::Place(std::u32string_view characters) const {
    PlacedText placed;
    if (InCodePage(characters) || !face_) {
        placed.glyphs.reserve(characters.size());
        for (char32_t character : characters) {
            const Glyph* glyph = &CellGlyphOf(character);
            placed.glyphs.push_back({glyph, placed.advance, 0, 0});
            placed.advance += glyph->advance;
        }
        return placed;
    }

    // The default character stands for what shows none, as in a text of the code page.
    std::u32string text(characters);
    for (char32_t& character : text) {
        if (character == kNoCharacter) {
            character = U' ';
        }
    }
    std::lock_guard lock(mutex_);
    Faces faces(*this);
    faces.FindFallbackFaces(text);
    // A glyph goes into the cache only once it is rendered whole: without the memory for its ink
    // or its entry the call fails and the cache is as it was.
    const auto glyphOf = [&](int face, unsigned index) {
        const auto cached = laidOutGlyphs_.find({face, index});
        if (cached != laidOutGlyphs_.end()) {
            return &cached->second;
        }
        Glyph glyph;
        if (!RenderGlyph(faces.FreeTypeFace(face), index, glyph)) {
            glyph = defaultGlyph_;
        }
        return &laidOutGlyphs_.emplace(std::pair{face, index}, std::move(glyph)).first->second;
    };
    const LayOutFunction layOut = LayoutModule();
    if (layOut == nullptr) {
        for (char32_t character : text) {
            const int face = faces.FaceOf(character);
            const Glyph* glyph =
                glyphOf(face, FT_Get_Char_Index(faces.FreeTypeFace(face), character));
            placed.glyphs.push_back({glyph, placed.advance, 0, 0});
            placed.advance += glyph->advance;
        }
        return placed;
    }
    LaidOutText laidOut;
    layOut(text.data(), text.size(), &faces, &laidOut);
    for (const LaidOutGlyph& glyph : laidOut.glyphs) {
        placed.glyphs.push_back({glyphOf(glyph.face, glyph.index), glyph.pen, glyph.x, glyph.y});
    }
    placed.advance = laidOut.advance;
    return placed;
}

}  // namespace winplat::text
