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
YELLOW = (0xFF, 0xF6, 0x50)
YELLOW_DEEP = (0xFF, 0xD8, 0x10)


def _mottle():
    """Soft blotches of two sizes: random values, blurred, added together."""
    rng = Random(0xC0FFEE11)
    coarse = [rng.unit() for _ in range(SIZE * SIZE)]
    fine = [rng.unit() for _ in range(SIZE * SIZE)]
    coarse = raster.box_blur(raster.box_blur(coarse, SIZE, SIZE, 2), SIZE, SIZE, 2)
    fine = raster.box_blur(fine, SIZE, SIZE, 1)
    values = [c + 0.5 * f for c, f in zip(coarse, fine)]
    low, high = min(values), max(values)
    return [(v - low) / (high - low) - 0.5 for v in values]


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

    def red(x, y):
        # Lit from the top left like a ball: light there, dark towards the lower-right rim,
        # with blotches all over.
        lx, ly = (x + 0.5 - cx) / RADII[0], (y + 0.5 - cy) / RADII[1]
        light = 0.55 * (-lx - ly) / 1.4142 - 0.45 * max(0.0, lx * lx + ly * ly - 0.55)
        t = max(-1.0, min(1.0, light + 2.6 * mottle[y * SIZE + x]))
        end = RED_LIGHT if t > 0 else RED_DARK
        return tuple(RED[k] + (end[k] - RED[k]) * abs(t) for k in range(3))

    canvas.paint(disc, red)
    outer = raster.cover(SIZE, SIZE, raster.union(_arm(9.8, 3.9, 1), _arm(9.8, 3.9, -1)))
    canvas.paint(outer, ORANGE)
    inner = raster.cover(SIZE, SIZE, raster.union(_arm(8.7, 2.8, 1), _arm(8.7, 2.8, -1)))

    def yellow(x, y):
        t = max(0.0, min(1.0, ((x - cx) + (y - cy)) / 24.0 + 0.5))
        return tuple(YELLOW[k] + (YELLOW_DEEP[k] - YELLOW[k]) * t for k in range(3))

    canvas.paint(inner, yellow)
    return canvas.rgb()
