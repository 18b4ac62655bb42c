"""The cross: a yellow, orange-edged cross on a mottled red disc, on a near-white ground."""

from .. import raster
from ..rng import Random
from .check import SIZE, SURROUND

CENTRE = (16.0, 16.0)
RADII = (14.0, 15.0)
RED_DARK = (0x9C, 0x08, 0x08)
RED = (0xDC, 0x20, 0x18)
RED_LIGHT = (0xF4, 0x70, 0x60)
ORANGE = (0xF0, 0x84, 0x10)
YELLOW = (0xFF, 0xEC, 0x30)


def _mottle():
    """Soft blotches: random values on a coarse grid, blurred."""
    rng = Random(0xC0FFEE11)
    spots = [rng.unit() for _ in range(SIZE * SIZE)]
    return raster.box_blur(raster.box_blur(spots, SIZE, SIZE, 2), SIZE, SIZE, 1)


def _arm(half_length, half_width, direction):
    """A bar through the centre along the diagonal direction (+1 falls to the right, -1 rises)."""
    cx, cy = CENTRE
    s = 0.7071067811865476

    def inside(x, y):
        u = ((x - cx) + direction * (y - cy)) * s
        v = ((x - cx) - direction * (y - cy)) * s
        return abs(u) <= half_length and abs(v) <= half_width

    return inside


def draw():
    canvas = raster.Canvas(SIZE, SIZE, SURROUND)
    cx, cy = CENTRE
    disc = raster.cover(SIZE, SIZE, raster.ellipse(cx, cy, *RADII))
    mottle = _mottle()
    low, high = min(mottle), max(mottle)

    def red(x, y):
        # Lit from the top left, darker to the lower right, with blotches.
        light = ((cx - x) + (cy - y)) / 40.0
        m = (mottle[y * SIZE + x] - low) / (high - low) - 0.5
        t = max(-1.0, min(1.0, light + 0.8 * m))
        end = RED_LIGHT if t > 0 else RED_DARK
        return tuple(RED[k] + (end[k] - RED[k]) * abs(t) for k in range(3))

    canvas.paint(disc, red)
    outer = raster.cover(SIZE, SIZE, raster.union(_arm(9.6, 3.6, 1), _arm(9.6, 3.6, -1)))
    canvas.paint(outer, ORANGE)
    inner = raster.cover(SIZE, SIZE, raster.union(_arm(8.6, 2.5, 1), _arm(8.6, 2.5, -1)))
    canvas.paint(inner, YELLOW)
    return canvas.rgb()
