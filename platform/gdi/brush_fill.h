// Filling areas of a context's surface with a brush or a colour, clipped to the context and
// recorded as damage.
#pragma once

#include <cstdint>

#include "gdi/device_context.h"

namespace winplat::gdi {

// The colour a brush gives each surface pixel. Patterns and hatches repeat from the context's
// origin; where a hatch has no line, the pixel takes the background colour in OPAQUE mode and is
// left alone in TRANSPARENT mode.
class BrushSampler {
  public:
    BrushSampler(const Brush& brush, const DeviceContext& context);

    // False where the brush leaves the pixel at (x, y) (logical positions on the surface)
    // untouched.
    bool At(int x, int y, std::uint32_t& pixel) const;

  private:
    const Brush& brush_;
    POINT origin_;
    bool opaque_;
    std::uint32_t background_;
};

// Applies the raster operation `table` (which uses no source) with the context's brush over the
// logical rectangle `area`.
void FillWithBrush(DeviceContext& context, const RECT& area, const Brush& brush,
                   std::uint8_t table);

// Paints the logical rectangle `area` in one colour.
void FillSolid(DeviceContext& context, const RECT& area, std::uint32_t pixel);

}  // namespace winplat::gdi
