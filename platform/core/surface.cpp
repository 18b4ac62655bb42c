/*
 * Whoever draws reports the rectangle through Damage, which widens one pending union and drops the
 * texts under it; TakeDamage empties that union for the next presentation.
 */
#include "core/surface.h"

#include <algorithm>

namespace winplat {

Surface::Surface(int width, int height, std::uint32_t fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

void Surface::Damage(const RECT& area) {
    const RECT changed = Intersect(area, Bounds());
    damage_ = Unite(damage_, changed);
    texts_.PaintOver(changed);
}

bool Surface::TakeDamage(RECT& area) {
    if (IsEmpty(damage_)) {
        return false;
    }
    area = damage_;
    damage_ = {0, 0, 0, 0};
    return true;
}

}  // namespace winplat
