"""A small PNG writer and the views used to look at the pictures."""

import struct
import zlib


def _chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def write_png(path, width, height, pixels):
    """An 8-bit PNG of (r, g, b) or, with transparency, (r, g, b, a) pixels given row-major,
    top-down."""
    channels = len(pixels[0])
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for p in pixels[y * width:(y + 1) * width]:
            raw += bytes(p)
    colour_type = 6 if channels == 4 else 2
    data = (b"\x89PNG\r\n\x1a\n" +
            _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)) +
            _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def enlarged(width, height, pixels, factor):
    """The picture with every pixel repeated factor times in both directions."""
    out = []
    for y in range(height):
        row = []
        for p in pixels[y * width:(y + 1) * width]:
            row.extend([p] * factor)
        out.extend(row * factor)
    return width * factor, height * factor, out


def tiled(tile_width, tile_height, tile, width, height):
    """The tile repeated from the origin over width x height."""
    return [tile[(y % tile_height) * tile_width + x % tile_width] for y in range(height)
            for x in range(width)]


def and_over(background, bg_width, picture, width, height, left, top):
    """The background with the picture combined into it by a bitwise AND of the components."""
    out = list(background)
    for y in range(height):
        for x in range(width):
            i = (top + y) * bg_width + left + x
            out[i] = tuple(a & b for a, b in zip(out[i], picture[y * width + x]))
    return out
