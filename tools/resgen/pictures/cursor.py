"""The cursor: a green arrowhead whose tip is the hotspot, with a shaft down to a magnifying glass."""

from .. import raster
from .pixels import BLACK, BLUE, DARK_CYAN, DARK_GREEN, GREEN, LIGHT_GREY, WHITE, Grid

SIZE = 32
HOTSPOT = (0, 0)
LENS = (19.5, 19.5)


def draw():
    g = Grid(SIZE, SIZE)
    cx, cy = LENS
    # Handle to the bottom-right corner, under the rings.
    g.fill(raster.capsule(cx + 5.0, cy + 5.0, 31.2, 31.2, 1.8), BLACK)
    # Rings from the outside in: silver, blue, teal; the lens stays transparent.
    g.fill(raster.ring(cx, cy, 6.4, 7.6), LIGHT_GREY)
    g.fill(raster.ring(cx, cy, 5.3, 6.4), BLUE)
    g.fill(raster.ring(cx, cy, 4.3, 5.3), DARK_CYAN)
    for x, y in ((17, 17), (18, 17), (17, 18), (21, 22)):
        g.put(x, y, WHITE)
    # Shaft from the arrowhead to the rim.
    g.fill(raster.capsule(4.0, 4.0, cx - 5.2, cy - 5.2, 1.2), GREEN)
    # Arrowhead: its tip is the top-left pixel.
    g.fill(raster.polygon([(0.0, 0.0), (9.5, 2.8), (2.8, 9.5)]), GREEN)
    g.outline(DARK_GREEN, around={GREEN})
    g.put(0, 0, GREEN)
    return g.px
