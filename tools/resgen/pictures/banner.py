"""The help screen's banner: flag stripes, a globe, a monitor and two words of grey text."""

from .. import raster
from .pixels import (BLACK, BLUE, CYAN, DARK_GREY, GREEN, LIGHT_GREY, RED, WHITE, Grid,
                     text_width)

WIDTH, HEIGHT = 100, 30
WORDS = ("\u0421\u0420\u0410\u0412\u041d\u0415\u041d\u0418\u0415",  # comparison
         "\u0424\u0410\u0419\u041b\u041e\u0412")  # of files

# Capital letters, 5 x 7 pixels; rows beyond seven reach above the line (the short i's breve).
GLYPHS = {
    "\u0410": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "\u0412": ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    "\u0415": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "\u0418": ["#   #", "#   #", "#  ##", "# # #", "##  #", "#   #", "#   #"],
    "\u0419": [" ### ", "#   #", "#   #", "#  ##", "# # #", "##  #", "#   #", "#   #"],
    "\u041b": ["  ###", " #  #", " #  #", " #  #", " #  #", " #  #", "##  #"],
    "\u041d": ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "\u041e": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "\u0420": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "\u0421": [" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "],
    "\u0424": ["  #  ", " ### ", "# # #", "# # #", "# # #", " ### ", "  #  "],
}


def draw():
    g = Grid(WIDTH, HEIGHT)
    # Three horizontal stripes: white, blue and red.
    g.rect(0, 0, WIDTH - 1, 9, WHITE)
    g.rect(0, 10, WIDTH - 1, 19, BLUE)
    g.rect(0, 20, WIDTH - 1, 29, RED)
    # The globe, upper right: sea, land, a dark rim.
    cx, cy, r = 90.5, 8.5, 6.6
    g.fill(raster.disc(cx, cy, r + 0.9), BLACK)
    g.fill(raster.disc(cx, cy, r), CYAN)
    land = raster.union(raster.ellipse(88.0, 5.5, 3.0, 2.4), raster.ellipse(93.5, 10.5, 2.4, 3.2),
                        raster.ellipse(86.5, 11.0, 1.4, 1.2))
    g.fill(raster.intersect(raster.disc(cx, cy, r), land), GREEN)
    # The monitor, lower left: grey case, black screen frame, cyan screen, a foot on the stripe.
    g.rect(3, 12, 22, 25, LIGHT_GREY)
    g.frame(3, 12, 22, 25, DARK_GREY)
    g.rect(5, 14, 20, 23, BLACK)
    g.rect(6, 15, 19, 22, CYAN)
    # On the screen, two sheets side by side with an equals sign between them.
    for left in (7, 15):
        g.rect(left, 16, left + 3, 21, WHITE)
        g.hline(left + 1, left + 2, 18, LIGHT_GREY)
    g.hline(12, 13, 17, GREEN)
    g.hline(12, 13, 19, GREEN)
    g.rect(10, 26, 15, 27, DARK_GREY)
    g.rect(7, 28, 18, 29, LIGHT_GREY)
    # The words, one above the other, between the monitor and the globe.
    left = 27
    g.draw_text(GLYPHS, WORDS[0], left, 1, DARK_GREY)
    second = left + (text_width(GLYPHS, WORDS[0]) - text_width(GLYPHS, WORDS[1])) // 2
    g.draw_text(GLYPHS, WORDS[1], second, 11, LIGHT_GREY)
    return g.px
