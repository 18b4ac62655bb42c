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

// The box of `glyph`'s bitmap with its pen at (penX, baseline), clipped to `visible`. Positions
// are 64-bit: a pen far outside the surface, moved by a long string, must not wrap.
RECT GlyphBox(const Glyph& glyph, std::int64_t penX, std::int64_t baseline, const RECT& visible) {
    const std::int64_t left = penX + glyph.left;
    const std::int64_t top = baseline - glyph.top;
    return Intersect(Saturated(left, top, left + glyph.width, top + glyph.rows), visible);
}

// Sets the inked device pixels of `glyph`, its pen at (penX, baseline) in device pixels, that fall
// inside `visible`. Returns the box of the glyph's bitmap that was inside.
RECT DrawGlyph(Surface& surface, const Glyph& glyph, std::int64_t penX, std::int64_t baseline,
               std::uint32_t color, const RECT& visible) {
    const std::int64_t left = penX + glyph.left;
    const std::int64_t top = baseline - glyph.top;
    const RECT drawn = GlyphBox(glyph, penX, baseline, visible);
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

// The glyphs of `font` for the ANSI text: one for each byte or escape.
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

int LeftmostInk(const std::vector<const Glyph*>& glyphs) {
    int left = 0;
    for (const Glyph* glyph : glyphs) {
        left = std::min(left, glyph->left);
    }
    return left;
}

}  // namespace

void DrawText1251(Surface& surface, int x, int y, const char* text, int length, std::uint32_t color,
                  bool opaque, std::uint32_t background, const RECT& clip) {
    // The text is laid out with the default font in logical pixels, and each glyph is drawn with
    // the same face at the surface's device size, its pen at the device position of its logical
    // one: at any scale the text keeps its place and its widths, only its letters get finer.
    const Font& font = Font::Default();
    const Scale& scale = surface.Scaling();
    const Font& deviceFont = Font::AtScale(scale);
    const RECT visible = Intersect(clip, surface.Bounds());
    const RECT deviceVisible = surface.DeviceArea(visible);
    const std::vector<const Glyph*> glyphs = GlyphsOf(font, text, length);
    const std::vector<const Glyph*> deviceGlyphs =
        scale.IsOne() ? glyphs : GlyphsOf(deviceFont, text, length);
    if (IsEmpty(visible) || glyphs.empty()) {
        return;
    }
    // Past these pen positions neither a cell nor any ink can reach the visible box.
    const std::int64_t lastPen = std::int64_t{visible.right} - LeftmostInk(glyphs);
    const std::int64_t lastDevicePen =
        std::int64_t{deviceVisible.right} - LeftmostInk(deviceGlyphs);

    // The cells' background goes down first, under the whole string, so that no glyph's overhang
    // into the next cell is painted over.
    RECT changed{0, 0, 0, 0};
    RECT deviceChanged{0, 0, 0, 0};
    if (opaque) {
        std::int64_t penX = x;
        for (std::size_t i = 0; i < glyphs.size() && penX < visible.right; ++i) {
            penX += glyphs[i]->advance;
        }
        changed = Intersect(Saturated(x, y, penX, std::int64_t{y} + font.CellHeight()), visible);
        deviceChanged = surface.DeviceArea(changed);
        Fill(surface, deviceChanged, background);
    }
    const std::int64_t baseline = std::int64_t{y} + font.Ascent();
    const std::int64_t deviceBaseline = scale.Device(baseline);
    std::int64_t penX = x;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const std::int64_t devicePen = scale.Device(penX);
        if (penX >= lastPen && devicePen >= lastDevicePen) {
            break;
        }
        changed = Unite(changed, GlyphBox(*glyphs[i], penX, baseline, visible));
        deviceChanged = Unite(deviceChanged, DrawGlyph(surface, *deviceGlyphs[i], devicePen,
                                                       deviceBaseline, color, deviceVisible));
        penX += glyphs[i]->advance;
    }
    if (!IsEmpty(changed) || !IsEmpty(deviceChanged)) {
        surface.Damage(changed, deviceChanged);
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
