"""Glyph outlines read straight from a TrueType font file.

Only what lettering needs: the character map (format 4), advance widths and the quadratic
outlines of simple and composite glyphs. Reading the outlines ourselves, instead of letting a
rasteriser render them, keeps the pictures independent of any library's version.
"""

import struct


class Font:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        count = struct.unpack_from(">H", self.data, 4)[0]
        self.tables = {}
        for i in range(count):
            tag, _, offset, length = struct.unpack_from(">4sIII", self.data, 12 + 16 * i)
            self.tables[tag.decode("latin-1")] = (offset, length)
        head = self.tables["head"][0]
        self.units_per_em = struct.unpack_from(">H", self.data, head + 18)[0]
        self.long_loca = struct.unpack_from(">h", self.data, head + 50)[0] == 1
        self.glyph_count = struct.unpack_from(">H", self.data, self.tables["maxp"][0] + 4)[0]
        self.metric_count = struct.unpack_from(">H", self.data, self.tables["hhea"][0] + 34)[0]
        self.cmap = self._read_cmap()

    def _read_cmap(self):
        base = self.tables["cmap"][0]
        count = struct.unpack_from(">H", self.data, base + 2)[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack_from(">HHI", self.data, base + 4 + 8 * i)
            sub = base + offset
            if (platform, encoding) in ((3, 1), (0, 3)) and \
                    struct.unpack_from(">H", self.data, sub)[0] == 4:
                return self._read_format4(sub)
        raise ValueError("font has no Unicode character map of format 4")

    def _read_format4(self, sub):
        seg_count = struct.unpack_from(">H", self.data, sub + 6)[0] // 2
        ends = struct.unpack_from(">%dH" % seg_count, self.data, sub + 14)
        starts_at = sub + 16 + 2 * seg_count
        starts = struct.unpack_from(">%dH" % seg_count, self.data, starts_at)
        deltas = struct.unpack_from(">%dh" % seg_count, self.data, starts_at + 2 * seg_count)
        ranges_at = starts_at + 4 * seg_count
        ranges = struct.unpack_from(">%dH" % seg_count, self.data, ranges_at)
        mapping = {}
        for s in range(seg_count):
            for code in range(starts[s], ends[s] + 1):
                if code == 0xFFFF:
                    continue
                if ranges[s] == 0:
                    glyph = (code + deltas[s]) & 0xFFFF
                else:
                    at = ranges_at + 2 * s + ranges[s] + 2 * (code - starts[s])
                    glyph = struct.unpack_from(">H", self.data, at)[0]
                    if glyph:
                        glyph = (glyph + deltas[s]) & 0xFFFF
                if glyph:
                    mapping[code] = glyph
        return mapping

    def glyph(self, char):
        return self.cmap[ord(char)]

    def advance(self, glyph):
        """The advance width in font units."""
        hmtx = self.tables["hmtx"][0]
        index = min(glyph, self.metric_count - 1)
        return struct.unpack_from(">H", self.data, hmtx + 4 * index)[0]

    def _glyph_range(self, glyph):
        loca = self.tables["loca"][0]
        if self.long_loca:
            start, end = struct.unpack_from(">II", self.data, loca + 4 * glyph)
        else:
            start, end = (2 * v for v in struct.unpack_from(">HH", self.data, loca + 2 * glyph))
        return self.tables["glyf"][0] + start, end - start

    def outline(self, glyph):
        """The glyph's contours, each a list of (x, y, on_curve) points in font units (y up)."""
        at, length = self._glyph_range(glyph)
        if length == 0:
            return []
        contour_count = struct.unpack_from(">h", self.data, at)[0]
        if contour_count >= 0:
            return self._simple(at, contour_count)
        return self._composite(at)

    def _simple(self, at, contour_count):
        p = at + 10
        ends = struct.unpack_from(">%dH" % contour_count, self.data, p)
        p += 2 * contour_count
        point_count = ends[-1] + 1 if ends else 0
        p += 2 + struct.unpack_from(">H", self.data, p)[0]
        flags = []
        while len(flags) < point_count:
            flag = self.data[p]
            p += 1
            repeat = 1
            if flag & 8:
                repeat += self.data[p]
                p += 1
            flags.extend([flag] * repeat)
        coords = []
        for short_bit, same_bit in ((2, 16), (4, 32)):
            values, value = [], 0
            for flag in flags:
                if flag & short_bit:
                    delta = self.data[p]
                    p += 1
                    value += delta if flag & same_bit else -delta
                elif not flag & same_bit:
                    value += struct.unpack_from(">h", self.data, p)[0]
                    p += 2
                values.append(value)
            coords.append(values)
        contours, first = [], 0
        for end in ends:
            contours.append([(coords[0][i], coords[1][i], bool(flags[i] & 1))
                             for i in range(first, end + 1)])
            first = end + 1
        return contours

    def _composite(self, at):
        p = at + 10
        contours = []
        while True:
            flags, glyph = struct.unpack_from(">HH", self.data, p)
            p += 4
            if flags & 1:
                dx, dy = struct.unpack_from(">hh", self.data, p)
                p += 4
            else:
                dx, dy = struct.unpack_from(">bb", self.data, p)
                p += 2
            if not flags & 2:
                raise ValueError("composite glyphs placed by point numbers are not supported")
            xx, xy, yx, yy = 1.0, 0.0, 0.0, 1.0
            if flags & 8:
                xx = yy = struct.unpack_from(">h", self.data, p)[0] / 16384.0
                p += 2
            elif flags & 0x40:
                xx, yy = (v / 16384.0 for v in struct.unpack_from(">hh", self.data, p))
                p += 4
            elif flags & 0x80:
                xx, xy, yx, yy = (v / 16384.0 for v in struct.unpack_from(">hhhh", self.data, p))
                p += 8
            for contour in self.outline(glyph):
                contours.append([(x * xx + y * yx + dx, x * xy + y * yy + dy, on)
                                 for x, y, on in contour])
            if not flags & 0x20:
                return contours


def flatten(contour, steps=8):
    """A contour of quadratic B-spline points as a polygon of (x, y) points."""
    n = len(contour)
    # Start on an on-curve point; between two off-curve points the on-curve point is implied.
    start = next((i for i, p in enumerate(contour) if p[2]), None)
    if start is None:
        a, b = contour[0], contour[1]
        points = [((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, True)] + contour[1:] + contour[:1]
    else:
        points = contour[start:] + contour[:start]
    out = [(float(points[0][0]), float(points[0][1]))]
    previous = points[0]
    control = None
    for x, y, on in points[1:] + points[:1]:
        if on:
            if control is None:
                out.append((float(x), float(y)))
            else:
                _quad(out, previous, control, (x, y), steps)
            previous, control = (x, y), None
        else:
            if control is not None:
                mid = ((control[0] + x) / 2, (control[1] + y) / 2)
                _quad(out, previous, control, mid, steps)
                previous = mid
            control = (x, y)
    return out[:-1] if len(out) > 1 and out[-1] == out[0] else out


def _quad(out, a, c, b, steps):
    for i in range(1, steps + 1):
        t = i / steps
        u = 1 - t
        out.append((u * u * a[0] + 2 * u * t * c[0] + t * t * b[0],
                    u * u * a[1] + 2 * u * t * c[1] + t * t * b[1]))


def text_contours(font, text, scale_x, scale_y, left, baseline, tracking=0.0):
    """The polygons of a line of text in pixel coordinates (y down), with extra letter spacing
    given in font units. Returns the polygons and the pen position after the last letter."""
    polygons = []
    pen = 0.0
    for char in text:
        glyph = font.glyph(char)
        for contour in font.outline(glyph):
            polygons.append([(left + (pen + x) * scale_x, baseline - y * scale_y)
                             for x, y in flatten(contour)])
        pen += font.advance(glyph) + tracking
    return polygons, left + (pen - tracking) * scale_x
