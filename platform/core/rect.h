// Rectangle arithmetic for every service of the layer, right and bottom exclusive. A rectangle is
// empty when it holds no pixel (left >= right or top >= bottom). Every helper here that makes a
// rectangle hands an empty result back as {0, 0, 0, 0}: an empty rectangle never keeps a position
// that a later step could take for a place on the surface.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "win/types.h"

namespace winplat {

inline bool IsEmpty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

// `r` itself, or {0, 0, 0, 0} when it is empty.
inline RECT Normalized(const RECT& r) {
    return IsEmpty(r) ? RECT{0, 0, 0, 0} : r;
}

// The pixels that lie in both.
inline RECT Intersect(const RECT& a, const RECT& b) {
    return Normalized({std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                       std::min(a.bottom, b.bottom)});
}

// The smallest rectangle that holds both; an empty one adds nothing.
inline RECT Unite(const RECT& a, const RECT& b) {
    if (IsEmpty(a)) {
        return Normalized(b);
    }
    if (IsEmpty(b)) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Whether both hold the same edges.
inline bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// `r` moved by `by`.
inline RECT Offset(const RECT& r, POINT by) {
    return Normalized({r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y});
}

// `r` with every edge moved `by` pixels inwards.
inline RECT Inset(const RECT& r, int by) {
    return Normalized({r.left + by, r.top + by, r.right - by, r.bottom - by});
}

// Whether every pixel of `inner` lies in `outer` (an empty `inner` has none to lie outside).
inline bool Contains(const RECT& outer, const RECT& inner) {
    return IsEmpty(inner) || (inner.left >= outer.left && inner.top >= outer.top &&
                              inner.right <= outer.right && inner.bottom <= outer.bottom);
}

// Whether the pixel at `point` lies in `r`.
inline bool Contains(const RECT& r, POINT point) {
    return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
}

// The rectangle of 64-bit edges, each held to the range of LONG: its part inside any RECT is the
// same as that of the 64-bit one, so positions moved far off the surface never wrap.
inline RECT Saturated(std::int64_t left, std::int64_t top, std::int64_t right,
                      std::int64_t bottom) {
    auto hold = [](std::int64_t edge) {
        return static_cast<LONG>(std::clamp<std::int64_t>(edge, std::numeric_limits<LONG>::min(),
                                                          std::numeric_limits<LONG>::max()));
    };
    return Normalized({hold(left), hold(top), hold(right), hold(bottom)});
}

}  // namespace winplat
