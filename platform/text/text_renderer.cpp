#include "text/text_renderer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/rect.h"
#include "text/codepage_1251.h"
#include "text/default_font.h"

namespace winplat::text {

namespace {

void Fill(Surface& surface, const RECT& box, std::uint32_t pixel) {
    for (LONG y = box.top; y < box.bottom; ++y) {
        std::fill(surface.Row(y) + box.left, surface.Row(y) + box.right, pixel);
    }
}

// Sets the inked pixels of `glyph`, its pen at (penX, baseline), that fall inside `visible`.
// Returns the box of the glyph's ink that was inside. Positions are 64-bit: a pen far outside the
// surface, moved by a long string, must not wrap.
RECT DrawGlyph(Surface& surface, const Glyph& glyph, std::int64_t penX, std::int64_t baseline,
               std::uint32_t color, const RECT& visible) {
    const std::int64_t left = penX + glyph.left;
    const std::int64_t top = baseline - glyph.top;
    const RECT drawn =
        Intersect(Saturated(left, top, left + glyph.width, top + glyph.rows), visible);
    for (LONG y = drawn.top; y < drawn.bottom; ++y) {
        std::uint32_t* row = surface.Row(y);
        const int glyphRow = static_cast<int>(y - top);
        for (LONG x = drawn.left; x < drawn.right; ++x) {
            if (glyph.Inked(static_cast<int>(x - left), glyphRow)) {
                row[x] = color;
            }
        }
    }
    return drawn;
}

// The glyphs of the ANSI text: one for each byte or escape.
std::vector<const Glyph*> GlyphsOf(const Font& font, const char* text, int length) {
    std::vector<const Glyph*> glyphs;
    if (text == nullptr || length <= 0) {
        return glyphs;
    }
    for (char32_t character : CharactersOfAnsi(std::string_view(text, length))) {
        glyphs.push_back(&font.GlyphOfCharacter(character));
    }
    return glyphs;
}

}  // namespace

void DrawText1251(Surface& surface, int x, int y, const char* text, int length, std::uint32_t color,
                  bool opaque, std::uint32_t background, const RECT& clip) {
    const Font& font = Font::Default();
    const RECT visible = Intersect(clip, surface.Bounds());
    const std::vector<const Glyph*> glyphs = GlyphsOf(font, text, length);
    if (IsEmpty(visible) || glyphs.empty()) {
        return;
    }
    // Past this pen position neither a cell nor any ink can reach the visible box.
    int minLeft = 0;
    for (const Glyph* glyph : glyphs) {
        minLeft = std::min(minLeft, glyph->left);
    }
    const std::int64_t lastPen = std::int64_t{visible.right} - minLeft;

    // The cells' background goes down first, under the whole string, so that no glyph's overhang
    // into the next cell is painted over.
    RECT changed{0, 0, 0, 0};
    if (opaque) {
        std::int64_t penX = x;
        for (std::size_t i = 0; i < glyphs.size() && penX < visible.right; ++i) {
            penX += glyphs[i]->advance;
        }
        changed = Intersect(Saturated(x, y, penX, std::int64_t{y} + font.CellHeight()), visible);
        Fill(surface, changed, background);
    }
    const std::int64_t baseline = std::int64_t{y} + font.Ascent();
    std::int64_t penX = x;
    for (std::size_t i = 0; i < glyphs.size() && penX < lastPen; ++i) {
        changed = Unite(changed, DrawGlyph(surface, *glyphs[i], penX, baseline, color, visible));
        penX += glyphs[i]->advance;
    }
    if (!IsEmpty(changed)) {
        surface.Damage(changed);
    }
}

SIZE MeasureText1251(const char* text, int length) {
    const Font& font = Font::Default();
    std::int64_t width = 0;
    for (const Glyph* glyph : GlyphsOf(font, text, length)) {
        width = std::min<std::int64_t>(width + glyph->advance, LONG_MAX);
    }
    return {static_cast<LONG>(width), font.CellHeight()};
}

int CellHeight() {
    return Font::Default().CellHeight();
}

int Ascent() {
    return Font::Default().Ascent();
}

}  // namespace winplat::text
