#include "text/text_renderer.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "text/default_font.h"

namespace winplat::text {

namespace {

// Rectangles here are 64-bit: a pen far outside the surface, moved by a long string, must not wrap.
struct Box {
    std::int64_t left, top, right, bottom;

    bool Empty() const { return left >= right || top >= bottom; }
    Box Intersect(const Box& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
    Box Union(const Box& other) const {
        if (Empty()) {
            return other;
        }
        if (other.Empty()) {
            return *this;
        }
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
    RECT Rect() const {
        return {static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                static_cast<LONG>(bottom)};
    }
};

void Fill(Surface& surface, const Box& box, std::uint32_t pixel) {
    for (std::int64_t y = box.top; y < box.bottom; ++y) {
        std::fill(surface.Row(static_cast<int>(y)) + box.left,
                  surface.Row(static_cast<int>(y)) + box.right, pixel);
    }
}

// Sets the inked pixels of `glyph`, its pen at (penX, baseline), that fall inside `visible`.
// Returns the box of the glyph's ink that was inside.
Box DrawGlyph(Surface& surface, const Glyph& glyph, std::int64_t penX, std::int64_t baseline,
              std::uint32_t color, const Box& visible) {
    const std::int64_t left = penX + glyph.left;
    const std::int64_t top = baseline - glyph.top;
    const Box drawn = Box{left, top, left + glyph.width, top + glyph.rows}.Intersect(visible);
    if (drawn.Empty()) {
        return drawn;
    }
    for (std::int64_t y = drawn.top; y < drawn.bottom; ++y) {
        std::uint32_t* row = surface.Row(static_cast<int>(y));
        const int glyphRow = static_cast<int>(y - top);
        for (std::int64_t x = drawn.left; x < drawn.right; ++x) {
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
    const Box visible = Box{clip.left, clip.top, clip.right, clip.bottom}.Intersect(
        Box{0, 0, surface.Width(), surface.Height()});
    if (visible.Empty()) {
        return;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    // Past this pen position neither a cell nor any ink can reach the visible box.
    const std::int64_t lastPen = visible.right - std::min(font.MinLeft(), 0);

    // The cells' background goes down first, under the whole string, so that no glyph's overhang
    // into the next cell is painted over.
    Box changed{0, 0, 0, 0};
    if (opaque) {
        std::int64_t penX = x;
        for (int i = 0; i < length && penX < visible.right; ++i) {
            penX += font.GlyphOf(bytes[i]).advance;
        }
        const Box cells = Box{x, y, penX, std::int64_t{y} + font.CellHeight()}.Intersect(visible);
        if (!cells.Empty()) {
            Fill(surface, cells, background);
            changed = cells;
        }
    }
    const std::int64_t baseline = std::int64_t{y} + font.Ascent();
    std::int64_t penX = x;
    for (int i = 0; i < length && penX < lastPen; ++i) {
        const Glyph& glyph = font.GlyphOf(bytes[i]);
        changed = changed.Union(DrawGlyph(surface, glyph, penX, baseline, color, visible));
        penX += glyph.advance;
    }
    if (!changed.Empty()) {
        surface.Damage(changed.Rect());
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
