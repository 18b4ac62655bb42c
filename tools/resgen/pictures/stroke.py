"""A brush stroke along a polyline whose half-width changes from point to point."""

from ..raster import segment_distance_sq


def brush(points):
    """points: (x, y, radius) triples; the stroke covers every disc swept between them."""
    segments = list(zip(points, points[1:]))

    def inside(x, y):
        for (xa, ya, ra), (xb, yb, rb) in segments:
            dx, dy = xb - xa, yb - ya
            t = ((x - xa) * dx + (y - ya) * dy) / (dx * dx + dy * dy)
            t = min(1.0, max(0.0, t))
            r = ra + (rb - ra) * t
            if segment_distance_sq(x, y, xa, ya, xb, yb) <= r * r:
                return True
        return False

    return inside
