"""The program icon: two sheets of paper, a double arrow between them, a floppy disk and a
magnifying glass over the right-hand sheet."""

from .. import raster
from .pixels import (BLACK, BLUE, CYAN, DARK_BLUE, DARK_GREEN, DARK_GREY, GREEN, LIGHT_GREY,
                     WHITE, Drawing)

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
    """A 12 x 12 floppy disk: grey body, metal shutter at the top, white label below."""
    x1, y1 = x0 + 11, y0 + 11
    g.rect(x0, y0, x1, y1, DARK_GREY)
    g.frame(x0, y0, x1, y1, BLACK)
    g.put(x1, y0, None)
    g.rect(x0 + 3, y0 + 1, x0 + 8, y0 + 4, LIGHT_GREY)
    g.rect(x0 + 6, y0 + 2, x0 + 7, y0 + 3, DARK_GREY)
    g.rect(x0 + 2, y0 + 6, x1 - 2, y1 - 1, WHITE)
    g.hline(x0 + 3, x1 - 3, y0 + 8, LIGHT_GREY)


def _arrow(g, x0, x1, y):
    """A double-headed horizontal arrow from x0 to x1 (pixel columns), centred on row y."""
    mid = y + 0.5
    left, right = x0 + 0.2, x1 + 0.8
    shape = raster.union(
        raster.rect(left + 4, mid - 1.5, right - 4, mid + 1.5),
        raster.polygon([(left, mid), (left + 4.5, mid - 4.5), (left + 4.5, mid + 4.5)]),
        raster.polygon([(right, mid), (right - 4.5, mid - 4.5), (right - 4.5, mid + 4.5)]))
    g.fill_outlined(shape, GREEN, DARK_GREEN)


def _magnifier(g, cx, cy, r):
    g.fill(raster.capsule(cx + 3.5, cy + 3.5, 30.0, 30.0, 1.9), DARK_BLUE)
    g.fill(raster.ring(cx, cy, r - 1.4, r + 0.8), BLUE)
    g.fill(raster.ring(cx - 0.6, cy - 0.6, r - 1.9, r - 1.2), CYAN)


def drawing():
    """The icon as shapes, to be shown at the resource's size or at any other."""
    g = Drawing(SIZE, SIZE)
    _sheet(g, 0, 0, 11, 18)
    _sheet(g, 20, 0, 31, 18)
    _arrow(g, 6, 25, 6)
    _floppy(g, 0, 20)
    _magnifier(g, 24.5, 15.5, 5.0)
    return g


def draw():
    return drawing().px
