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
