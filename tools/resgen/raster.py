"""Anti-aliased coverage of shapes and a small RGB canvas to paint them on.

A mask is a flat, row-major list of coverage values between 0 and 1. Coverage is measured by
sampling every pixel on a regular grid, so only exact IEEE arithmetic is involved and the result
is the same on every machine.
"""

SUPERSAMPLE = 4


def _offsets(ss):
    return [(i + 0.5) / ss for i in range(ss)]


def cover(width, height, inside, box=None, ss=SUPERSAMPLE):
    """The mask of the points (x, y) for which inside(x, y) holds; box limits the pixels tried."""
    mask = [0.0] * (width * height)
    x0, y0, x1, y1 = box if box else (0, 0, width, height)
    x0, y0 = max(0, int(x0)), max(0, int(y0))
    x1, y1 = min(width, int(x1) + 1), min(height, int(y1) + 1)
    offs = _offsets(ss)
    full = float(ss * ss)
    for py in range(y0, y1):
        for px in range(x0, x1):
            hits = 0
            for oy in offs:
                for ox in offs:
                    if inside(px + ox, py + oy):
                        hits += 1
            mask[py * width + px] = hits / full
    return mask


def cover_contours(width, height, contours, ss=SUPERSAMPLE):
    """The mask of closed polygons filled by the non-zero winding rule (scanline sampling)."""
    edges = []
    for contour in contours:
        for i, (xa, ya) in enumerate(contour):
            xb, yb = contour[(i + 1) % len(contour)]
            if ya != yb:
                edges.append((xa, ya, xb, yb))
    counts = [0] * (width * height)
    offs = _offsets(ss)
    for py in range(height):
        row = py * width
        for oy in offs:
            sy = py + oy
            crossings = []
            for xa, ya, xb, yb in edges:
                if (ya <= sy < yb) or (yb <= sy < ya):
                    x = xa + (sy - ya) * (xb - xa) / (yb - ya)
                    crossings.append((x, 1 if yb > ya else -1))
            crossings.sort()
            winding = 0
            for i, (x, direction) in enumerate(crossings[:-1]):
                winding += direction
                if winding == 0:
                    continue
                # Sample columns whose centres lie in [x, next x).
                start = max(0, _ceil(x * ss - 0.5))
                end = min(width * ss, _ceil(crossings[i + 1][0] * ss - 0.5))
                for s in range(start, end):
                    counts[row + s // ss] += 1
    full = float(ss * ss)
    return [c / full for c in counts]


def _ceil(value):
    whole = int(value)
    return whole + 1 if value > whole else whole


# Shapes as predicates over a point.


def disc(cx, cy, r):
    rr = r * r
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= rr


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def ring(cx, cy, r_inner, r_outer):
    lo, hi = r_inner * r_inner, r_outer * r_outer
    return lambda x, y: lo <= (x - cx) ** 2 + (y - cy) ** 2 <= hi


def segment_distance_sq(x, y, xa, ya, xb, yb):
    dx, dy = xb - xa, yb - ya
    length_sq = dx * dx + dy * dy
    t = 0.0 if length_sq == 0 else ((x - xa) * dx + (y - ya) * dy) / length_sq
    t = min(1.0, max(0.0, t))
    ex, ey = xa + t * dx - x, ya + t * dy - y
    return ex * ex + ey * ey


def capsule(xa, ya, xb, yb, r):
    """A stroke of radius r from (xa, ya) to (xb, yb) with round ends."""
    rr = r * r
    return lambda x, y: segment_distance_sq(x, y, xa, ya, xb, yb) <= rr


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def polygon(points):
    """A closed polygon by the non-zero winding rule."""
    n = len(points)

    def inside(x, y):
        winding = 0
        for i in range(n):
            xa, ya = points[i]
            xb, yb = points[(i + 1) % n]
            if (ya <= y < yb) or (yb <= y < ya):
                cx = xa + (y - ya) * (xb - xa) / (yb - ya)
                if cx > x:
                    winding += 1 if yb > ya else -1
        return winding != 0

    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def intersect(*shapes):
    return lambda x, y: all(s(x, y) for s in shapes)


# Operations on masks.


def shifted(mask, width, height, dx, dy):
    """The mask moved by whole pixels; what moves in from outside is empty."""
    out = [0.0] * (width * height)
    for y in range(height):
        sy = y - dy
        if 0 <= sy < height:
            for x in range(width):
                sx = x - dx
                if 0 <= sx < width:
                    out[y * width + x] = mask[sy * width + sx]
    return out


def box_blur(mask, width, height, radius):
    """A box blur of the given radius in both directions (edges clamp to empty)."""

    def blur_line(values):
        n = len(values)
        out = [0.0] * n
        span = 2 * radius + 1
        for i in range(n):
            total = 0.0
            for j in range(i - radius, i + radius + 1):
                if 0 <= j < n:
                    total += values[j]
            out[i] = total / span
        return out

    rows = []
    for y in range(height):
        rows.extend(blur_line(mask[y * width:(y + 1) * width]))
    out = [0.0] * (width * height)
    for x in range(width):
        column = blur_line([rows[y * width + x] for y in range(height)])
        for y in range(height):
            out[y * width + x] = column[y]
    return out


def dilated(mask, width, height, radius):
    """The largest coverage within a disc of the given radius around each pixel."""
    offsets = [(dx, dy) for dy in range(-radius, radius + 1) for dx in range(-radius, radius + 1)
               if dx * dx + dy * dy <= radius * radius + radius]
    out = [0.0] * (width * height)
    for y in range(height):
        for x in range(width):
            best = 0.0
            for dx, dy in offsets:
                sx, sy = x + dx, y + dy
                if 0 <= sx < width and 0 <= sy < height:
                    v = mask[sy * width + sx]
                    if v > best:
                        best = v
            out[y * width + x] = best
    return out


class Canvas:
    """An RGB picture with components as floats from 0 to 255."""

    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.px = [list(colour) for _ in range(width * height)]

    def paint(self, mask, colour, opacity=1.0):
        """Blend a colour, or a function (x, y) -> colour, over the canvas by the mask's coverage."""
        for i, a in enumerate(mask):
            if a <= 0.0:
                continue
            a = min(1.0, a * opacity)
            c = colour(i % self.width, i // self.width) if callable(colour) else colour
            p = self.px[i]
            for k in range(3):
                p[k] = p[k] * (1.0 - a) + c[k] * a

    def rgb(self):
        """The pixels as (r, g, b) tuples of integers, rounded and clamped to 0..255."""
        return [tuple(min(255, max(0, int(v + 0.5))) for v in p) for p in self.px]
