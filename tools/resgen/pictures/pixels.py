"""Pixel art on the standard 16-colour palette: shapes set whole pixels by their centres."""

BLACK, DARK_RED, DARK_GREEN, DARK_YELLOW, DARK_BLUE, DARK_MAGENTA, DARK_CYAN, LIGHT_GREY = range(8)
DARK_GREY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(8, 16)


GLYPH_HEIGHT = 7


class Grid:
    """A picture of palette indices; None marks a transparent pixel."""

    def __init__(self, width, height, fill=None):
        self.width, self.height = width, height
        self.px = [fill] * (width * height)

    def put(self, x, y, index):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y * self.width + x] = index

    def get(self, x, y):
        return self.px[y * self.width + x]

    def fill(self, inside, index):
        """Every pixel whose centre lies inside the shape."""
        for y in range(self.height):
            for x in range(self.width):
                if inside(x + 0.5, y + 0.5):
                    self.px[y * self.width + x] = index

    def fill_outlined(self, inside, index, edge):
        """Fill the shape, and draw a one-pixel edge around it over whatever lies there."""
        hit = [inside(i % self.width + 0.5, i // self.width + 0.5)
               for i in range(self.width * self.height)]
        for i, h in enumerate(hit):
            x, y = i % self.width, i // self.width
            if h:
                self.px[i] = index
            elif any(0 <= x + dx < self.width and 0 <= y + dy < self.height and
                     hit[(y + dy) * self.width + x + dx]
                     for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                self.px[i] = edge

    def rect(self, x0, y0, x1, y1, index):
        """Pixels x0..x1, y0..y1, both ends included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, index)

    def frame(self, x0, y0, x1, y1, index):
        for x in range(x0, x1 + 1):
            self.put(x, y0, index)
            self.put(x, y1, index)
        for y in range(y0, y1 + 1):
            self.put(x0, y, index)
            self.put(x1, y, index)

    def hline(self, x0, x1, y, index):
        self.rect(x0, y, x1, y, index)

    def outline(self, index, around=None):
        """Set to index every empty pixel beside (four-way) a pixel of the given colours."""
        marks = []
        for y in range(self.height):
            for x in range(self.width):
                if self.get(x, y) is not None:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    sx, sy = x + dx, y + dy
                    if 0 <= sx < self.width and 0 <= sy < self.height:
                        v = self.get(sx, sy)
                        if v is not None and (around is None or v in around):
                            marks.append((x, y))
                            break
        for x, y in marks:
            self.put(x, y, index)

    def draw_text(self, glyphs, text, x, y, index, spacing=1):
        for char in text:
            rows = glyphs[char]
            top = y - (len(rows) - GLYPH_HEIGHT)
            for dy, row in enumerate(rows):
                for dx, bit in enumerate(row):
                    if bit == "#":
                        self.put(x + dx, top + dy, index)
            x += len(rows[0]) + spacing
        return x


def text_width(glyphs, text, spacing=1):
    return sum(len(glyphs[c][0]) for c in text) + spacing * (len(text) - 1)


class Drawing:
    """A picture of palette indices kept as the shapes it is drawn with, in the pixel coordinates
    of its base size, so that it can be shown at any size.

    It offers the drawing calls of Grid that need no look at pixels already set. Sampled at the
    pixel centres of the base size it gives what a Grid gives for the same calls; at other sizes
    each pixel is the share of its area that every colour covers.
    """

    def __init__(self, width, height):
        self.width, self.height = width, height
        self._layers = []  # (inside(x, y), index), the last one drawn on top

    def _add(self, inside, index):
        self._layers.append((inside, index))

    def put(self, x, y, index):
        self.rect(x, y, x, y, index)

    def rect(self, x0, y0, x1, y1, index):
        """Pixels x0..x1, y0..y1, both ends included."""
        self._add(lambda x, y: x0 <= x < x1 + 1 and y0 <= y < y1 + 1, index)

    def frame(self, x0, y0, x1, y1, index):
        self._add(lambda x, y: (x0 <= x < x1 + 1 and y0 <= y < y1 + 1 and
                                not (x0 + 1 <= x < x1 and y0 + 1 <= y < y1)), index)

    def hline(self, x0, x1, y, index):
        self.rect(x0, y, x1, y, index)

    def fill(self, inside, index):
        self._add(inside, index)

    def fill_outlined(self, inside, index, edge):
        """Fill the shape, and draw a one-pixel edge around it over whatever lies there."""
        w, h = self.width, self.height

        def beside(x, y):
            return any(0 <= x + dx < w and 0 <= y + dy < h and inside(x + dx, y + dy)
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))

        self._add(lambda x, y: not inside(x, y) and beside(x, y), edge)
        self._add(inside, index)

    def index_at(self, x, y):
        """The palette index at a point, or None where the picture is transparent."""
        for inside, index in reversed(self._layers):
            if inside(x, y):
                return index
        return None

    @property
    def px(self):
        """The indices at the base size, as a Grid holds them."""
        return [self.index_at(x + 0.5, y + 0.5) for y in range(self.height)
                for x in range(self.width)]

    def rgba(self, size, colours, ss):
        """The square picture at size x size pixels as (r, g, b, a), each pixel sampled on an
        ss x ss grid: its alpha the share of opaque samples, its colour their mean."""
        scale_x, scale_y = self.width / size, self.height / size
        offsets = [(i + 0.5) / ss for i in range(ss)]
        out = []
        for py in range(size):
            for px in range(size):
                r = g = b = opaque = 0
                for oy in offsets:
                    for ox in offsets:
                        index = self.index_at((px + ox) * scale_x, (py + oy) * scale_y)
                        if index is not None:
                            cr, cg, cb = colours[index]
                            r, g, b, opaque = r + cr, g + cg, b + cb, opaque + 1
                if opaque == 0:
                    out.append((0, 0, 0, 0))
                else:
                    out.append(((2 * r + opaque) // (2 * opaque), (2 * g + opaque) // (2 * opaque),
                                (2 * b + opaque) // (2 * opaque),
                                (2 * 255 * opaque + ss * ss) // (2 * ss * ss)))
        return out
