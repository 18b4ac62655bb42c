#include "text/text_renderer.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/rect.h"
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

}  // namespace

void DrawText1251(Surface& surface, int x, int y, const char* text, int length, std::uint32_t color,
                  bool opaque, std::uint32_t background, const RECT& clip) {
    if (text == nullptr || length <= 0) {
        return;
    }
    const Font& font = Font::Default();
    const RECT visible = Intersect(clip, surface.Bounds());
    if (IsEmpty(visible)) {
        return;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    // Past this pen position neither a cell nor any ink can reach the visible box.
    const std::int64_t lastPen = std::int64_t{visible.right} - std::min(font.MinLeft(), 0);

    // The cells' background goes down first, under the whole string, so that no glyph's overhang
    // into the next cell is painted over.
    RECT changed{0, 0, 0, 0};
    if (opaque) {
        std::int64_t penX = x;
        for (int i = 0; i < length && penX < visible.right; ++i) {
            penX += font.GlyphOf(bytes[i]).advance;
        }
        changed = Intersect(Saturated(x, y, penX, std::int64_t{y} + font.CellHeight()), visible);
        Fill(surface, changed, background);
    }
    const std::int64_t baseline = std::int64_t{y} + font.Ascent();
    std::int64_t penX = x;
    for (int i = 0; i < length && penX < lastPen; ++i) {
        const Glyph& glyph = font.GlyphOf(bytes[i]);
        changed = Unite(changed, DrawGlyph(surface, glyph, penX, baseline, color, visible));
        penX += glyph.advance;
    }
    if (!IsEmpty(changed)) {
        surface.Damage(changed);
    }
}

SIZE MeasureText1251(const char* text, int length) {
    const Font& font = Font::Default();
    std::int64_t width = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (int i = 0; text != nullptr && i < length && width < LONG_MAX; ++i) {
        width += font.GlyphOf(bytes[i]).advance;
    }
    return {static_cast<LONG>(std::min<std::int64_t>(width, LONG_MAX)), font.CellHeight()};
}

int CellHeight() {
    return Font::Default().CellHeight();
}

int Ascent() {
    return Font::Default().Ascent();
}

}  // namespace winplat::text
