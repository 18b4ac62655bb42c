// Small rectangle arithmetic, right and bottom exclusive.
#pragma once

#include <algorithm>

#include "win/types.h"

namespace winplat::gdi {

// Rectangles that do not meet give crossed edges, not zeros: columns 0 to 2 and 5 to 9 give left 5
// and right 2, which IsEmpty recognizes.
inline RECT Intersect(const RECT& a, const RECT& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

inline bool IsEmpty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

inline RECT Offset(const RECT& r, POINT by) {
    return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

}  // namespace winplat::gdi
