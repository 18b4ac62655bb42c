// A window's pixels in memory: what every device context of the window draws into, what the
// displays present and what the tests read, with the texts drawn on them. Pixels are 0x00RRGGBB.
// Positions on a surface are logical pixels; its pixels are device pixels, Scale() of them for each
// logical one (a bitmap's surface has scale 1). A window's surface is reached only through its
// window or a context, found under the layer lock.
#pragma once

#include <cstdint>
#include <vector>

#include "core/rect.h"
#include "core/scale.h"
#include "core/text_runs.h"
#include "win/types.h"

namespace winplat {

class Surface {
  public:
    // A surface of `width` x `height` logical pixels at `scale`, all of them `fill`.
    Surface(int width, int height, std::uint32_t fill = 0x00FFFFFF, Scale scale = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    RECT Bounds() const { return {0, 0, width_, height_}; }
    const Scale& Scaling() const { return scale_; }

    // The device pixels: DeviceWidth() x DeviceHeight() of them, row by row.
    int DeviceWidth() const { return deviceWidth_; }
    int DeviceHeight() const { return deviceHeight_; }
    RECT DeviceBounds() const { return {0, 0, deviceWidth_, deviceHeight_}; }
    // The device pixels of the logical `area`, within the surface.
    RECT DeviceArea(const RECT& area) const {
        return Intersect(scale_.Device(area), DeviceBounds());
    }
    std::uint32_t* Row(int y) {
        return pixels_.data() + static_cast<std::size_t>(y) * deviceWidth_;
    }
    const std::uint32_t* Row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * deviceWidth_;
    }
    std::uint32_t Pixel(int x, int y) const { return Row(y)[x]; }

    // Paints the logical `area` (clipped to the surface) in one colour and records the damage.
    void Fill(const RECT& area, std::uint32_t pixel);

    // Holds `scale` from now on, with all pixels `fill` and all of them to be presented again;
    // the texts stay until they are drawn over. Without the memory for the new pixels it throws
    // std::bad_alloc and stays as it was.
    void Rescale(Scale scale, std::uint32_t fill);

    // Records that the logical `area` (clipped to the surface) changed and must be presented
    // again; the texts drawn there before are gone.
    void Damage(const RECT& area) { Damage(area, DeviceArea(area)); }
    // The same for a change whose device pixels `device` are not just those of `area`.
    void Damage(const RECT& area, const RECT& device);
    // Hands out the union of the device pixels that changed since the last call and forgets it;
    // false if none did.
    bool TakeDamage(RECT& device);

    // The texts shown on the pixels; a text drawn adds itself after its damage.
    TextRuns& Texts() { return texts_; }
    const TextRuns& Texts() const { return texts_; }

  private:
    int width_;
    int height_;
    Scale scale_;
    int deviceWidth_;
    int deviceHeight_;
    std::vector<std::uint32_t> pixels_;
    RECT damage_{0, 0, 0, 0};  // device pixels
    TextRuns texts_;
};

// Calls `visit(pixel, x, y)` for every device pixel of the logical `area` (clipped to the
// surface), with the logical position (x, y) that the pixel belongs to. Makes no object: drawing
// needs no memory of its own.
template <class Visit>
void ForEachDevicePixel(Surface& surface, const RECT& area, Visit visit) {
    const RECT device = surface.DeviceArea(area);
    if (IsEmpty(device)) {
        return;
    }
    const Scale& scale = surface.Scaling();
    const std::int64_t firstColumn = scale.Logical(device.left);
    for (LONG y = device.top; y < device.bottom; ++y) {
        std::uint32_t* row = surface.Row(y) + device.left;
        const LONG logicalY = static_cast<LONG>(scale.Logical(y));
        // Logical column `column` spans the device columns from Device(column) to the next's.
        std::int64_t column = firstColumn;
        std::int64_t nextStart = scale.Device(column + 1);
        for (LONG x = device.left; x < device.right; ++x) {
            while (x >= nextStart) {
                ++column;
                nextStart = scale.Device(column + 1);
            }
            visit(row[x - device.left], static_cast<LONG>(column), logicalY);
        }
    }
}

// The colour of a COLORREF (0x00BBGGRR) as a surface pixel (0x00RRGGBB), and back.
inline std::uint32_t PixelFromColor(COLORREF color) {
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}
inline COLORREF ColorFromPixel(std::uint32_t pixel) {
    return ((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16);
}

}  // namespace winplat
