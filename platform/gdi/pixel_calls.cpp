// Single pixels.
#include <algorithm>

#include "core/rect.h"
#include "gdi/brush_fill.h"
#include "gdi/device_context.h"

using winplat::LayerLock;
using namespace winplat::gdi;

namespace {

// The surface position of the logical point (x, y), if it lies inside the context's clip.
bool InsideClip(const DeviceContext& context, int x, int y, POINT& at) {
    // With the origin at (10, 5), the logical point (2, 3) is surface pixel (12, 8). The position
    // is written even when the result is false.
    at = {x + context.Origin().x, y + context.Origin().y};
    return winplat::Contains(context.Clip(), at);
}

}  // namespace

COLORREF WINAPI GetPixel(HDC dc, int x, int y) {
    LayerLock lock;
    auto context = FindDC(lock, dc);
    POINT at;
    if (!context || !InsideClip(*context, x, y, at)) {
        return CLR_INVALID;
    }
    // The first of the device pixels of the logical one: all of them hold its colour unless text
    // was drawn there.
    const winplat::Surface& surface = context->Target();
    if (surface.DeviceWidth() == 0 || surface.DeviceHeight() == 0) {
        return CLR_INVALID;
    }
    const winplat::Scale& scale = surface.Scaling();
    const auto column = std::min<std::int64_t>(scale.Device(at.x), surface.DeviceWidth() - 1);
    const auto row = std::min<std::int64_t>(scale.Device(at.y), surface.DeviceHeight() - 1);
    return winplat::ColorFromPixel(surface.Pixel(static_cast<int>(column), static_cast<int>(row)));
}

COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF color) {
    LayerLock lock;
    auto context = FindDC(lock, dc);
    POINT at;
    if (!context || !InsideClip(*context, x, y, at)) {
        return static_cast<COLORREF>(-1);
    }
    // Passes the logical point rather than the surface position, because FillSolid takes logical
    // coordinates; the translated one would apply the origin twice.
    FillSolid(*context, {x, y, x + 1, y + 1}, winplat::PixelFromColor(color));
    // The mask keeps a successful result distinct from the -1 of a failure.
    return color & 0xFFFFFF;
}
