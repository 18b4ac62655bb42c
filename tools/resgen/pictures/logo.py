"""The logo: the program's name in large bold serif letters, to be embossed into the background.

The letter faces are white, so that a bitwise AND over the background lets the background show
through them; only the grey outline, the bevel falling away to the lower right and the faint
pink and light-blue fringes darken it.
"""

from .. import raster
from ..ttf import Font, text_contours

WIDTH, HEIGHT = 400, 100
FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"
NAME = "Dublorex"
WHITE = (0xFF, 0xFF, 0xFF)
OUTLINE = (0x88, 0x8C, 0x94)
BEVEL = (0x9A, 0x9E, 0xA8)
PINK = (0xFF, 0xC8, 0xDC)
SKY = (0xC4, 0xDC, 0xFF)

# Letter box: ink from x 52 to 384 and from y 8 to 97, leaving room for outline and fringes.
INK_LEFT, INK_RIGHT = 52.0, 384.0
INK_TOP, INK_BOTTOM = 8.0, 97.0
TRACKING = -40.0


def letters(font):
    """The coverage of the lettering."""
    glyphs = [font.glyph(c) for c in NAME]
    top = max(max(p[1] for contour in font.outline(g) for p in contour) for g in glyphs)
    bottom = min(min(p[1] for contour in font.outline(g) for p in contour) for g in glyphs)
    scale_y = (INK_BOTTOM - INK_TOP) / (top - bottom)
    first = min(p[0] for contour in font.outline(glyphs[0]) for p in contour)
    last = glyphs[-1]
    last_ink = max(p[0] for contour in font.outline(last) for p in contour)
    span = sum(font.advance(g) + TRACKING for g in glyphs[:-1]) + last_ink - first
    scale_x = (INK_RIGHT - INK_LEFT) / span
    polygons, _ = text_contours(font, NAME, scale_x, scale_y, INK_LEFT - first * scale_x,
                                INK_TOP + top * scale_y, TRACKING)
    return raster.cover_contours(WIDTH, HEIGHT, polygons)


def draw(font_path=FONT_PATH):
    w, h = WIDTH, HEIGHT
    face = letters(Font(font_path))

    def outside(mask):
        return [max(0.0, m - f) for m, f in zip(mask, face)]

    canvas = raster.Canvas(w, h, WHITE)
    # Fringes: the letters' shadow up-left in pink and down-right in light blue, blurred.
    pink = raster.box_blur(outside(raster.shifted(face, w, h, -2, -2)), w, h, 1)
    sky = raster.box_blur(outside(raster.shifted(face, w, h, 2, 2)), w, h, 1)
    canvas.paint(pink, PINK, 0.8)
    canvas.paint(sky, SKY, 0.8)
    # Outline: a ring about one and a half pixels wide around the letters.
    ring = outside(raster.box_blur(raster.dilated(face, w, h, 1), w, h, 1))
    canvas.paint([min(1.0, 1.6 * v) for v in ring], OUTLINE)
    # Bevel: inside the letters, the edges that face the lower right fall away into shade.
    bevel = [0.0] * (w * h)
    for k, weight in ((1, 0.55), (2, 0.35), (3, 0.2)):
        below = raster.shifted(face, w, h, -k, -k)
        bevel = [b + weight * f * (1.0 - s) for b, f, s in zip(bevel, face, below)]
    canvas.paint([min(1.0, b) for b in bevel], BEVEL)
    return canvas.rgb()
