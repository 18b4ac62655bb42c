"""The program icon: two sheets of paper, a double arrow between them, a floppy disk and a
magnifying glass over the right-hand sheet."""

from .. import raster
from .pixels import (BLACK, BLUE, CYAN, DARK_BLUE, DARK_GREEN, DARK_GREY, GREEN, LIGHT_GREY,
                     WHITE, Grid)

SIZE = 32


def _sheet(g, x0, y0, x1, y1):
    """A white sheet with a folded top-right corner and grey lines of text."""
    g.rect(x0, y0, x1, y1, WHITE)
    g.frame(x0, y0, x1, y1, DARK_GREY)
    for i in range(3):
        g.put(x1 - i, y0 + 2 - i, None if i < 2 else DARK_GREY)
    for y in range(y0 + 3, y1 - 1, 2):
        g.hline(x0 + 2, x1 - 2 - (3 if (y - y0) % 4 == 1 else 0), y, LIGHT_GREY)


def _floppy(g, x0, y0):
    g.rect(x0, y0, x0 + 12, y0 + 12, DARK_GREY)
    g.frame(x0, y0, x0 + 12, y0 + 12, BLACK)
    g.rect(x0 + 3, y0 + 1, x0 + 9, y0 + 4, LIGHT_GREY)
    g.rect(x0 + 7, y0 + 2, x0 + 8, y0 + 3, DARK_GREY)
    g.rect(x0 + 2, y0 + 7, x0 + 10, y0 + 11, WHITE)
    g.hline(x0 + 3, x0 + 9, y0 + 9, LIGHT_GREY)


def _arrow(g, x0, x1, y):
    """A double-headed horizontal arrow."""
    mid = y + 0.5
    shape = raster.union(
        raster.rect(x0 + 3, mid - 1, x1 - 2, mid + 1),
        raster.polygon([(x0, mid), (x0 + 4, mid - 4), (x0 + 4, mid + 4)]),
        raster.polygon([(x1 + 1, mid), (x1 - 3, mid - 4), (x1 - 3, mid + 4)]))
    g.fill(shape, GREEN)


def _magnifier(g, cx, cy, r):
    g.fill(raster.capsule(cx + 3.5, cy + 3.5, 30.0, 30.0, 1.9), DARK_BLUE)
    g.fill(raster.ring(cx, cy, r - 1.4, r + 0.8), BLUE)
    g.fill(raster.ring(cx - 0.6, cy - 0.6, r - 1.9, r - 1.2), CYAN)


def draw():
    g = Grid(SIZE, SIZE)
    _sheet(g, 0, 0, 11, 15)
    _sheet(g, 20, 0, 31, 15)
    _arrow(g, 9, 22, 7)
    g.outline(DARK_GREEN, around={GREEN})
    _floppy(g, 1, 18)
    _magnifier(g, 23.5, 14.5, 5.5)
    return g.px
