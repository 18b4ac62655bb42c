#include "core/surface.h"

#include <algorithm>

namespace winplat {

Surface::Surface(int width, int height, std::uint32_t fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

void Surface::Damage(const RECT& area) {
    RECT clipped{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0),
                 std::min<LONG>(area.right, width_), std::min<LONG>(area.bottom, height_)};
    if (clipped.left >= clipped.right || clipped.top >= clipped.bottom) {
        return;
    }
    if (!damaged_) {
        damage_ = clipped;
        damaged_ = true;
        return;
    }
    damage_.left = std::min(damage_.left, clipped.left);
    damage_.top = std::min(damage_.top, clipped.top);
    damage_.right = std::max(damage_.right, clipped.right);
    damage_.bottom = std::max(damage_.bottom, clipped.bottom);
}

bool Surface::TakeDamage(RECT& area) {
    if (!damaged_) {
        return false;
    }
    area = damage_;
    damaged_ = false;
    return true;
}

}  // namespace winplat
