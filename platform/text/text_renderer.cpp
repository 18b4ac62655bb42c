#include "text/text_renderer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/out_of_memory.h"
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

// The glyphs of the ANSI text, placed on its line.
PlacedText PlacedTextOf(const Font& font, const char* text, int length) {
    if (text == nullptr || length <= 0) {
        return {};
    }
    return font.Place(CharactersOfAnsi(std::string_view(text, length)));
}

// The glyphs of a text drawn one cell per byte or escape (Font::DrawsInCells), in the font that
// lays it out and in the font that draws it, read from the text as they are drawn: nothing is made.
class CellGlyphs {
  public:
    CellGlyphs(const Font& font, const Font& deviceFont, std::string_view ansi)
        : font_(font), deviceFont_(deviceFont), ansi_(ansi) {}

    // The width of the cells: the sum of their advances.
    std::int64_t Advance() const {
        std::int64_t advance = 0;
        for (std::string_view rest = ansi_; !rest.empty();) {
            advance += font_.CellGlyphOf(TakeCharacterOfAnsi(rest)).advance;
        }
        return advance;
    }

    // Calls `visit(glyph, deviceGlyph)` for each cell, left to right, until it answers false.
    template <typename Visit>
    void ForEach(Visit visit) const {
        std::int64_t pen = 0;
        for (std::string_view rest = ansi_; !rest.empty();) {
            const char32_t character = TakeCharacterOfAnsi(rest);
            const Glyph& glyph = font_.CellGlyphOf(character);
            if (!visit(PlacedGlyph{&glyph, pen, 0, 0},
                       PlacedGlyph{&deviceFont_.CellGlyphOf(character), pen, 0, 0})) {
                return;
            }
            pen += glyph.advance;
        }
    }

  private:
    const Font& font_;
    const Font& deviceFont_;
    std::string_view ansi_;
};

// The glyphs of a text laid out, in both fonts, made before anything is drawn.
class LaidOutGlyphs {
  public:
    LaidOutGlyphs(const Font& font, const Font& deviceFont, const char* text, int length)
        : placed_(PlacedTextOf(font, text, length)),
          // The same characters give the same glyphs at any size, each with its offsets at that
          // size; should a face open at one size only, the logical glyphs stand in.
          scaled_(&deviceFont == &font ? PlacedText{} : PlacedTextOf(deviceFont, text, length)) {}

    std::int64_t Advance() const { return placed_.advance; }

    template <typename Visit>
    void ForEach(Visit visit) const {
        const PlacedText& device =
            scaled_.glyphs.size() == placed_.glyphs.size() ? scaled_ : placed_;
        for (std::size_t i = 0; i < placed_.glyphs.size(); ++i) {
            if (!visit(placed_.glyphs[i], device.glyphs[i])) {
                return;
            }
        }
    }

  private:
    PlacedText placed_;
    PlacedText scaled_;
};

// How far left of a text's start its ink reaches in either font.
struct Reach {
    int leftmostInk = 0;
    int leftmostDeviceInk = 0;
    bool empty = true;
};

template <typename Glyphs>
Reach ReachOf(const Glyphs& glyphs) {
    Reach reach;
    glyphs.ForEach([&](const PlacedGlyph& glyph, const PlacedGlyph& deviceGlyph) {
        reach.empty = false;
        reach.leftmostInk = std::min(reach.leftmostInk, glyph.x + glyph.glyph->left);
        reach.leftmostDeviceInk =
            std::min(reach.leftmostDeviceInk, deviceGlyph.x + deviceGlyph.glyph->left);
        return true;
    });
    return reach;
}

// Draws the glyphs of a text laid out in `font`, each in its `deviceFont` glyph, the same face at
// the surface's device size.
template <typename Glyphs>
void DrawGlyphs(const Font& font, const Glyphs& glyphs, Surface& surface, int x, int y,
                std::uint32_t color, bool opaque, std::uint32_t background, const RECT& clip) {
    // The text is laid out with the default font in logical pixels, and each glyph is drawn with
    // the same face at the surface's device size, its pen at the device position of its logical
    // one: at any scale the text keeps its place and its widths, only its letters get finer.
    const Scale& scale = surface.Scaling();
    const RECT visible = Intersect(clip, surface.Bounds());
    const Reach reach = ReachOf(glyphs);
    if (IsEmpty(visible) || reach.empty) {
        return;
    }
    const RECT cells = Intersect(
        Saturated(x, y, std::int64_t{x} + glyphs.Advance(), std::int64_t{y} + font.CellHeight()),
        visible);
    // At another scale the letters are held to the device pixels of their cells: a glyph of the
    // device size may reach a pixel further than its scale-1 glyph, and the text covers what it
    // covers at scale 1, the picture around it being the scale-1 picture enlarged.
    const RECT deviceVisible = surface.DeviceArea(scale.IsOne() ? visible : cells);
    // Past these pen positions neither a cell nor any ink can reach the visible box.
    const std::int64_t lastPen = std::int64_t{visible.right} - reach.leftmostInk;
    const std::int64_t lastDevicePen = std::int64_t{deviceVisible.right} - reach.leftmostDeviceInk;

    // The cells' background goes down first, under the whole string, so that no glyph's overhang
    // into the next cell is painted over.
    RECT changed{0, 0, 0, 0};
    RECT deviceChanged{0, 0, 0, 0};
    if (opaque) {
        changed = cells;
        deviceChanged = surface.DeviceArea(changed);
        Fill(surface, deviceChanged, background);
    }
    const std::int64_t baseline = std::int64_t{y} + font.Ascent();
    const std::int64_t deviceBaseline = scale.Device(baseline);
    glyphs.ForEach([&](const PlacedGlyph& glyph, const PlacedGlyph& deviceGlyph) {
        const std::int64_t penX = std::int64_t{x} + glyph.pen;
        const std::int64_t devicePen = scale.Device(penX);
        if (penX >= lastPen && devicePen >= lastDevicePen) {
            return false;
        }
        changed =
            Unite(changed, GlyphBox(*glyph.glyph, penX + glyph.x, baseline - glyph.y, visible));
        deviceChanged =
            Unite(deviceChanged, DrawGlyph(surface, *deviceGlyph.glyph, devicePen + deviceGlyph.x,
                                           deviceBaseline - deviceGlyph.y, color, deviceVisible));
        return true;
    });
    if (!IsEmpty(changed) || !IsEmpty(deviceChanged)) {
        surface.Damage(changed, deviceChanged);
    }
}

// Draws the text in `font`, with the glyphs of `deviceFont`. A text of cells needs no memory; a
// text laid out is laid out whole before its first pixel is drawn, so that without the memory for
// it nothing is drawn.
void DrawInFonts(const Font& font, const Font& deviceFont, Surface& surface, int x, int y,
                 const char* text, int length, std::uint32_t color, bool opaque,
                 std::uint32_t background, const RECT& clip) {
    if (text == nullptr || length <= 0) {
        return;
    }
    const std::string_view ansi(text, length);
    if (font.DrawsInCells(ansi) && deviceFont.DrawsInCells(ansi)) {
        const CellGlyphs glyphs(font, deviceFont, ansi);
        DrawGlyphs(font, glyphs, surface, x, y, color, opaque, background, clip);
        return;
    }
    DrawGlyphs(font, LaidOutGlyphs(font, deviceFont, text, length), surface, x, y, color, opaque,
               background, clip);
}

}  // namespace

void DrawText1251(Surface& surface, int x, int y, const char* text, int length, std::uint32_t color,
                  bool opaque, std::uint32_t background, const RECT& clip) {
    DrawInFonts(Font::Default(), Font::AtScale(surface.Scaling()), surface, x, y, text, length,
                color, opaque, background, clip);
}

void DrawText1251(const Font& font, Surface& surface, int x, int y, const char* text, int length,
                  std::uint32_t color, bool opaque, std::uint32_t background, const RECT& clip) {
    DrawInFonts(font, font, surface, x, y, text, length, color, opaque, background, clip);
}

SIZE MeasureText1251(const char* text, int length) {
    return MeasureText1251(Font::Default(), text, length);
}

SIZE MeasureText1251(const Font& font, const char* text, int length) {
    const std::string_view ansi(text != nullptr && length > 0 ? text : "",
                                text != nullptr && length > 0 ? length : 0);
    const std::int64_t width = font.DrawsInCells(ansi) ? CellGlyphs(font, font, ansi).Advance()
                                                       : PlacedTextOf(font, text, length).advance;
    return {static_cast<LONG>(std::min<std::int64_t>(width, LONG_MAX)), font.CellHeight()};
}

bool FontsReadyAt(Scale scale) {
    return MadeUnlessOutOfMemory([scale] { return &Font::AtScale(scale); }).has_value();
}

int CellHeight() {
    return Font::Default().CellHeight();
}

int Ascent() {
    return Font::Default().Ascent();
}

}  // namespace winplat::text
