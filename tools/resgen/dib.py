"""Writers for device-independent bitmaps, icons and cursors.

Every file uses the 40-byte BITMAPINFOHEADER, one plane, no compression (BI_RGB) and rows stored
bottom-up, each row padded to a multiple of four bytes.
"""

import struct

# The standard 16-colour palette in index order, as (red, green, blue).
STANDARD_16 = [
    (0x00, 0x00, 0x00),  # black
    (0x80, 0x00, 0x00),  # dark red
    (0x00, 0x80, 0x00),  # dark green
    (0x80, 0x80, 0x00),  # dark yellow
    (0x00, 0x00, 0x80),  # dark blue
    (0x80, 0x00, 0x80),  # dark magenta
    (0x00, 0x80, 0x80),  # dark cyan
    (0xC0, 0xC0, 0xC0),  # light grey
    (0x80, 0x80, 0x80),  # dark grey
    (0xFF, 0x00, 0x00),  # red
    (0x00, 0xFF, 0x00),  # green
    (0xFF, 0xFF, 0x00),  # yellow
    (0x00, 0x00, 0xFF),  # blue
    (0xFF, 0x00, 0xFF),  # magenta
    (0x00, 0xFF, 0xFF),  # cyan
    (0xFF, 0xFF, 0xFF),  # white
]

BI_RGB = 0
INFO_HEADER_SIZE = 40
FILE_HEADER_SIZE = 14


def _row_stride(width, bits):
    return ((width * bits + 31) // 32) * 4


def _pack_rows(width, height, indices, bits):
    """Pixel indices (top-down, row-major) packed into bottom-up rows."""
    stride = _row_stride(width, bits)
    out = bytearray()
    for y in reversed(range(height)):
        row = indices[y * width:(y + 1) * width]
        packed = bytearray(stride)
        if bits == 8:
            packed[:width] = bytes(row)
        elif bits == 4:
            for x, value in enumerate(row):
                packed[x // 2] |= value << (4 if x % 2 == 0 else 0)
        elif bits == 1:
            for x, value in enumerate(row):
                packed[x // 8] |= value << (7 - x % 8)
        else:
            raise ValueError("unsupported depth %d" % bits)
        out += packed
    return bytes(out)


def _palette_bytes(palette, entries):
    if len(palette) > entries:
        raise ValueError("palette has %d colours, room for %d" % (len(palette), entries))
    padded = list(palette) + [(0, 0, 0)] * (entries - len(palette))
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in padded)


def _info_header(width, height, bits, image_size, colours):
    return struct.pack("<IiiHHIIiiII", INFO_HEADER_SIZE, width, height, 1, bits, BI_RGB,
                       image_size, 0, 0, colours, 0)


def bitmap_file(width, height, bits, palette, indices):
    """A .bmp file: file header, info header, a full palette of 2**bits entries, the pixels."""
    if len(indices) != width * height:
        raise ValueError("pixel count does not match the size")
    entries = 1 << bits
    if max(indices) >= entries:
        raise ValueError("pixel index outside the palette")
    pixels = _pack_rows(width, height, indices, bits)
    colours = _palette_bytes(palette, entries)
    offset = FILE_HEADER_SIZE + INFO_HEADER_SIZE + len(colours)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return file_header + _info_header(width, height, bits, len(pixels), entries) + colours + pixels


def _masked_image(size, indices, opaque):
    """The image of an icon or cursor: 4-bit colour image, then the 1-bit AND mask.

    Transparent pixels have the mask bit set and colour index 0 (black), so that the screen
    shows through unchanged.
    """
    colour = [index if solid else 0 for index, solid in zip(indices, opaque)]
    xor_bits = _pack_rows(size, size, colour, 4)
    and_bits = _pack_rows(size, size, [0 if solid else 1 for solid in opaque], 1)
    header = _info_header(size, size * 2, 4, len(xor_bits) + len(and_bits), 16)
    return header + _palette_bytes(STANDARD_16, 16) + xor_bits + and_bits


def _icon_family_file(kind, size, indices, opaque, field_a, field_b):
    image = _masked_image(size, indices, opaque)
    directory = struct.pack("<HHH", 0, kind, 1)
    entry = struct.pack("<BBBBHHII", size, size, 16, 0, field_a, field_b, len(image),
                        len(directory) + 16)
    return directory + entry + image


def _alpha_image(size, rgba):
    """A 32-bit image of an icon: colours with their alpha, then the 1-bit AND mask, set where a
    pixel is less than half opaque for those who read the mask only."""
    colour = bytearray()
    for y in reversed(range(size)):
        for r, g, b, a in rgba[y * size:(y + 1) * size]:
            colour += bytes((b, g, r, a))
    and_bits = _pack_rows(size, size, [0 if p[3] >= 0x80 else 1 for p in rgba], 1)
    header = _info_header(size, size * 2, 32, len(colour) + len(and_bits), 0)
    return header + bytes(colour) + and_bits


def icon_sizes_file(images):
    """A .ico file with one 32-bit image with alpha per (size, rgba pixels) given, in that order."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries, data = b"", b""
    for size, rgba in images:
        image = _alpha_image(size, rgba)
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        data += image
        offset += len(image)
    return directory + entries + data


def icon_file(size, indices, opaque):
    """A .ico file with one 4-bit image of the standard palette and its transparency mask."""
    return _icon_family_file(1, size, indices, opaque, 1, 4)


def cursor_file(size, indices, opaque, hotspot):
    """A .cur file with one 4-bit image, its transparency mask and the hotspot."""
    return _icon_family_file(2, size, indices, opaque, hotspot[0], hotspot[1])
