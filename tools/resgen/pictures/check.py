"""The check mark: a thick green brush stroke on a near-white ground."""

from .. import raster
from .stroke import brush

SIZE = 32
SURROUND = (0xFC, 0xFE, 0xFC)
DARK = (0x04, 0x96, 0x04)
MID = (0x30, 0xC0, 0x28)
LIGHT = (0xA8, 0xF0, 0x98)

# The stroke: a short left arm down to the angle, then the long arm up to the top right.
PATH = [(6.6, 17.6, 2.2), (9.5, 21.5, 3.1), (12.6, 26.8, 3.5), (17.5, 17.5, 3.1),
        (22.5, 10.0, 2.6), (26.3, 6.2, 1.8)]
# The same path moved up and to the left, narrower: where the light falls on the stroke.
HIGHLIGHT = [(x - 0.9, y - 1.0, r * 0.45) for x, y, r in PATH]


def draw():
    canvas = raster.Canvas(SIZE, SIZE, SURROUND)
    body = raster.cover(SIZE, SIZE, brush(PATH))
    # Dark green where the stroke turns at the bottom, lighter towards the ends of both arms.
    def green(x, y):
        t = max(0.0, min(1.0, (27.0 - y) / 22.0 * 0.6 + abs(x + 0.5 - 12.6) / 14.0 * 0.4))
        return tuple(DARK[k] + (MID[k] - DARK[k]) * t for k in range(3))

    canvas.paint(body, green)
    shine = raster.box_blur(raster.cover(SIZE, SIZE, brush(HIGHLIGHT)), SIZE, SIZE, 1)
    inner = [min(a, b) for a, b in zip(shine, body)]
    canvas.paint(inner, LIGHT)
    return canvas.rgb()
