#include "gdi/brush_fill.h"

#include <vector>

#include "core/rect.h"
#include "gdi/raster_op.h"

namespace winplat::gdi {
namespace {

// The remainder of a negative value is negative in C++, so it is moved up by one period: -3 with
// period 8 gives 5. This keeps a pattern unbroken to the left of and above the origin. `period`
// must be positive.
int Wrap(int value, int period) {
    int r = value % period;
    return r < 0 ? r + period : r;
}

// Whether the hatch passes through the cell (u, v) of its 8 x 8 grid, as the platform lays the
// lines: the horizontal one on row 3, the vertical one on column 4, the falling diagonal through
// (0, 0) and the rising one through (7, 0).
bool OnHatch(int hatch, int u, int v) {
    // Cell (3, 4) lies on the rising diagonal alone, as 3 + 4 is 7; cell (4, 3) lies on that one
    // and on both straight lines.
    bool horizontal = v == 3;
    bool vertical = u == 4;
    bool falling = u == v;
    bool rising = u + v == 7;
    switch (hatch) {
        case HS_HORIZONTAL:
            return horizontal;
        case HS_VERTICAL:
            return vertical;
        case HS_FDIAGONAL:
            return falling;
        case HS_BDIAGONAL:
            return rising;
        case HS_CROSS:
            return horizontal || vertical;
        case HS_DIAGCROSS:
            return falling || rising;
        default:
            return false;
    }
}

}  // namespace

BrushSampler::BrushSampler(const Brush& brush, const DeviceContext& context)
    : brush_(brush),
      origin_(context.Origin()),
      opaque_(context.backgroundMode == OPAQUE),
      background_(PixelFromColor(context.backgroundColor)) {}

// `x` and `y` are surface coordinates, with the origin already added; it is taken off again here
// so that hatches and tiles stay anchored to the context's origin.
bool BrushSampler::At(int x, int y, std::uint32_t& pixel) const {
    switch (brush_.style) {
        case Brush::Style::Solid:
            pixel = brush_.pixel;
            return true;
        case Brush::Style::Hatch:
            if (OnHatch(brush_.hatch, Wrap(x - origin_.x, 8), Wrap(y - origin_.y, 8))) {
                pixel = brush_.pixel;
                return true;
            }
            // `pixel` is set even when the background is transparent, so callers must go by the
            // result and not by the value.
            pixel = background_;
            return opaque_;
        case Brush::Style::Pattern: {
            const Surface& tile = *brush_.pattern;
            pixel =
                tile.Pixel(Wrap(x - origin_.x, tile.Width()), Wrap(y - origin_.y, tile.Height()));
            return true;
        }
        case Brush::Style::Null:
            return false;
    }
    return false;
}

void FillWithBrush(DeviceContext& context, const RECT& area, const Brush& brush,
                   std::uint8_t table) {
    RECT target = Intersect(Offset(area, context.Origin()), context.Clip());
    if (IsEmpty(target) || brush.style == Brush::Style::Null) {
        return;
    }
    Surface& surface = context.Target();
    BrushSampler sampler(brush, context);
    const bool copy = table == TruthTable(PATCOPY);
    // Hatches and patterns are laid on logical pixels: at any scale they are the scale-1 picture
    // enlarged. The brush is sampled once for each logical pixel of a row, which the device rows
    // of that logical row share.
    const auto width = static_cast<std::size_t>(target.right - target.left);
    std::vector<std::uint32_t> patterns(width);
    std::vector<char> painted(width);
    LONG sampledRow = target.top - 1;
    ForEachDevicePixel(surface, target, [&](std::uint32_t& pixel, LONG x, LONG y) {
        if (y != sampledRow) {
            for (std::size_t i = 0; i < width; ++i) {
                painted[i] = sampler.At(target.left + static_cast<LONG>(i), y, patterns[i]);
            }
            sampledRow = y;
        }
        const auto i = static_cast<std::size_t>(x - target.left);
        if (painted[i]) {
            pixel = copy ? patterns[i] : ApplyRop(table, patterns[i], 0, pixel);
        }
    });
    surface.Damage(target);
}

void FillSolid(DeviceContext& context, const RECT& area, std::uint32_t pixel) {
    context.Target().Fill(Intersect(Offset(area, context.Origin()), context.Clip()), pixel);
}

}  // namespace winplat::gdi
