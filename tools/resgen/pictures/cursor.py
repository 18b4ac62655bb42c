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
    # Rings from the outside in: silver, blue, teal, with a dark rim so that the glass shows on
    # light backgrounds too; the lens stays transparent but for a few specks of light.
    g.fill(raster.ring(cx, cy, 6.2, 7.4), LIGHT_GREY)
    g.fill(raster.ring(cx, cy, 5.0, 6.2), BLUE)
    g.fill(raster.ring(cx, cy, 3.9, 5.0), DARK_CYAN)
    g.outline(BLACK, around={LIGHT_GREY})
    for x, y in ((17, 17), (18, 17), (17, 18), (21, 21)):
        g.put(x, y, WHITE)
    # Shaft from the arrowhead to the rim.
    g.fill(raster.capsule(4.0, 4.0, cx - 5.2, cy - 5.2, 1.2), GREEN)
    # Arrowhead: its tip is the top-left pixel.
    g.fill(raster.polygon([(0.0, 0.0), (9.5, 2.8), (2.8, 9.5)]), GREEN)
    g.outline(DARK_GREEN, around={GREEN})
    g.put(0, 0, GREEN)
    return g.px
