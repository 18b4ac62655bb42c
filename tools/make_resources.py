#!/usr/bin/python3
"""Draws the program's pictures and writes them to res/ as the resource script expects them.

    tools/make_resources.py [--out DIR] [--icons DIR] [--look DIR]

--out    where the bitmaps, icons and cursor go (default: res/ beside this folder)
--icons  where the desktop's icons go, the program's icon drawn again as PNG files with
         transparency at the sizes of the hicolor theme (default: dist/icons/ beside this folder)
--look   also write enlarged PNG views there, and the SRCAND pictures combined with the tiled
         background as the window shows them

The same input gives the same bytes on every run and every machine: the pictures use only
integer randomness of their own and exact float arithmetic, and the lettering is read from the
font's outlines rather than rendered by a library.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from resgen import dib, palette, png  # noqa: E402
from resgen.pictures import banner, check, cross, cursor, icon, logo, tile  # noqa: E402

# Colours that an 8-bit picture must keep exactly: its SRCAND surround.
WHITE = (0xFF, 0xFF, 0xFF)

# The desktop icons' sizes, each with the samples per pixel along each axis: fewer where a pixel
# is a small part of one of the drawing's pixels.
DESKTOP_ICON_SIZES = ((16, 4), (24, 4), (32, 4), (48, 4), (64, 4), (128, 2), (256, 2))
# The sizes of the Linux window's icon, which the window system shows in title bars, task bars and
# window switchers: one file, built into the Linux program beside the 32 x 32 icon of the resource
# script.
WINDOW_ICON_SIZES = (16, 32, 48, 64)


def build():
    """Every picture as (file name, file bytes, width, height, rgb pixels for viewing)."""
    out = []
    tile_palette, tile_levels = tile.draw()
    out.append(("tile.bmp", dib.bitmap_file(32, 32, 8, tile_palette, tile_levels), 32, 32,
                [tile_palette[i] for i in tile_levels]))
    for name, module, w, h, keep in (("check.bmp", check, 32, 32, check.SURROUND),
                                     ("cross.bmp", cross, 32, 32, check.SURROUND),
                                     ("logo.bmp", logo, 400, 100, WHITE)):
        rgb = module.draw()
        colours, indices = palette.indexed(rgb, keep=(keep,))
        out.append((name, dib.bitmap_file(w, h, 8, colours, indices), w, h,
                    [colours[i] for i in indices]))
    banner_px = banner.draw()
    out.append(("banner.bmp", dib.bitmap_file(100, 30, 4, dib.STANDARD_16, banner_px), 100, 30,
                [dib.STANDARD_16[i] for i in banner_px]))
    for name, px, writer in (("dublorex.ico", icon.draw(), lambda i, o: dib.icon_file(32, i, o)),
                             ("dublorex.cur", cursor.draw(),
                              lambda i, o: dib.cursor_file(32, i, o, cursor.HOTSPOT))):
        opaque = [p is not None for p in px]
        indices = [p if p is not None else 0 for p in px]
        out.append((name, writer(indices, opaque), 32, 32, px))
    return out


def build_window_icon(desktop_icons):
    """The program's icon at the window icon's sizes, as the bytes of one .ico file, taken from
    the desktop icons that build_desktop_icons drew, which include each of those sizes."""
    by_size = {size: rgba for _, size, rgba in desktop_icons}
    return dib.icon_sizes_file([(size, by_size[size]) for size in WINDOW_ICON_SIZES])


def build_desktop_icons():
    """The program's icon at each desktop size as (file name, size, rgba pixels)."""
    drawing = icon.drawing()
    return [("dublorex-%d.png" % size, size, drawing.rgba(size, dib.STANDARD_16, ss))
            for size, ss in DESKTOP_ICON_SIZES]


def _view_of_masked(px):
    """Icon and cursor pixels over a checkerboard, so that transparency shows."""
    return [dib.STANDARD_16[p] if p is not None else
            ((0xE8, 0xB0, 0xE8) if ((i % 32) // 4 + (i // 32) // 4) % 2 else (0xB0, 0xE8, 0xB0))
            for i, p in enumerate(px)]


def write_views(pictures, folder):
    os.makedirs(folder, exist_ok=True)
    by_name = {name: (w, h, px) for name, _, w, h, px in pictures}
    for name, (w, h, px) in by_name.items():
        if name.endswith((".ico", ".cur")):
            px = _view_of_masked(px)
        factor = 2 if w > 100 else 8
        png.write_png(os.path.join(folder, name.split(".")[0] + ("_%s" % name.split(".")[1])
                                   + ".png"), *png.enlarged(w, h, px, factor))
    # The window's client area: the tile as a pattern, then the pictures with SRCAND.
    client_w, client_h = 494, 375
    background = png.tiled(32, 32, by_name["tile.bmp"][2], client_w, client_h)
    png.write_png(os.path.join(folder, "tiled.png"), client_w, client_h, background)
    with_logo = png.and_over(background, client_w, by_name["logo.bmp"][2], 400, 100, 30, 200)
    png.write_png(os.path.join(folder, "logo_over_tile.png"), client_w, client_h, with_logo)
    for name in ("check.bmp", "cross.bmp"):
        shown = png.and_over(with_logo, client_w, by_name[name][2], 32, 32, 45, 5)
        png.write_png(os.path.join(folder, name.split(".")[0] + "_over_tile.png"), client_w,
                      client_h, shown)
        corner = [shown[y * client_w + x] for y in range(0, 48) for x in range(29, 93)]
        png.write_png(os.path.join(folder, name.split(".")[0] + "_over_tile_x8.png"),
                      *png.enlarged(64, 48, corner, 8))
    logo_part = [with_logo[y * client_w + x] for y in range(190, 310) for x in range(20, 440)]
    png.write_png(os.path.join(folder, "logo_over_tile_x2.png"), *png.enlarged(420, 120, logo_part, 2))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(here), "res"))
    parser.add_argument("--icons", default=os.path.join(os.path.dirname(here), "dist", "icons"))
    parser.add_argument("--look", default=None)
    args = parser.parse_args()
    pictures = build()
    os.makedirs(args.out, exist_ok=True)
    for name, data, _, _, _ in pictures:
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(data)
    desktop_icons = build_desktop_icons()
    with open(os.path.join(args.out, "dublorex-sizes.ico"), "wb") as f:
        f.write(build_window_icon(desktop_icons))
    os.makedirs(args.icons, exist_ok=True)
    for name, size, rgba in desktop_icons:
        png.write_png(os.path.join(args.icons, name), size, size, rgba)
    if args.look:
        write_views(pictures, args.look)


if __name__ == "__main__":
    main()
