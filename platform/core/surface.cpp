/*
 * Holds device pixels for a surface measured in logical ones. Fill writes them and reports to
 * Damage, which gathers the changes in one device rectangle until TakeDamage hands it over and
 * clears it. Rescale replaces the pixels and marks them all as damaged.
 */
#include "core/surface.h"

#include <algorithm>

namespace winplat {

Surface::Surface(int width, int height, std::uint32_t fill, Scale scale)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    Rescale(scale, fill);
    // A new surface starts with no damage, though Rescale has just marked all of it.
    damage_ = {0, 0, 0, 0};
}

void Surface::Rescale(Scale scale, std::uint32_t fill) {
    // The new pixels first: without the memory for them the surface stays as it was.
    const auto deviceWidth = static_cast<int>(scale.Device(width_));
    const auto deviceHeight = static_cast<int>(scale.Device(height_));
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(deviceWidth) * deviceHeight, fill);
    pixels_.swap(pixels);
    scale_ = scale;
    deviceWidth_ = deviceWidth;
    deviceHeight_ = deviceHeight;
    damage_ = DeviceBounds();
}

void Surface::Fill(const RECT& area, std::uint32_t pixel) {
    const RECT part = Intersect(area, Bounds());
    const RECT device = DeviceArea(part);
    for (LONG y = device.top; y < device.bottom; ++y) {
        std::fill(Row(y) + device.left, Row(y) + device.right, pixel);
    }
    Damage(part, device);
}

void Surface::Damage(const RECT& area, const RECT& device) {
    // One rectangle stands for all changes, so it may take in untouched pixels: {0, 0, 2, 2} and
    // {8, 8, 10, 10} become {0, 0, 10, 10}.
    damage_ = Unite(damage_, Intersect(device, DeviceBounds()));
    texts_.PaintOver(Intersect(area, Bounds()));
}

bool Surface::TakeDamage(RECT& device) {
    if (IsEmpty(damage_)) {
        return false;
    }
    device = damage_;
    damage_ = {0, 0, 0, 0};
    return true;
}

}  // namespace winplat
