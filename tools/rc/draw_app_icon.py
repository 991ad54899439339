#!/usr/bin/env python3
"""Draws Morrowquill's icon: a small window holding a two-column property
sheet (grey name cells, white value cells), in the classic 16 colours.

    draw_app_icon.py out.ico      the 32x32 and 16x16 images as an .ico file
    draw_app_icon.py --theme dir  the same picture for the desktop's icon
                                  theme: dir/<N>x<N>/apps/morrowquill.png and
                                  dir/scalable/apps/morrowquill.svg

The picture is drawn for 16, 24 and 32 pixels; the larger sizes are those
drawn pictures magnified by whole pixels, and the scalable one is the 32-pixel
picture as squares, so that every size shows the same pixels."""
import os
import struct
import sys
import zlib

# The classic 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, NAVY, SILVER, GREY, WHITE = 0, 4, 7, 8, 15
CLEAR = None

# Where each drawn size puts the window's edges, caption, divider and rows;
# from 24 pixels up the caption has a close box and every cell a stroke of
# "text" (long or short by row in the value column).
LAYOUTS = {
    16: dict(top=1, bottom=14, left=0, right=15, caption=3, divider=7, row_step=3, details=False),
    24: dict(top=1, bottom=22, left=0, right=23, caption=4, divider=10, row_step=3, details=True,
             close=3, name_stroke=4, value_strokes=(6, 4)),
    32: dict(top=2, bottom=29, left=1, right=30, caption=5, divider=14, row_step=4, details=True,
             close=4, name_stroke=6, value_strokes=(8, 5)),
}
# Each theme size: the drawn size it magnifies, and by how much.
THEME_SIZES = {16: (16, 1), 24: (24, 1), 32: (32, 1), 48: (24, 2), 64: (32, 2), 128: (32, 4), 256: (32, 8)}


def sheet(size):
    """The picture drawn at `size` as rows of palette indices (CLEAR:
    transparent), top row first."""
    g = LAYOUTS[size]
    top, bottom, left, right = g['top'], g['bottom'], g['left'], g['right']
    title_end = top + g['caption']
    divider, row_step = g['divider'], g['row_step']
    px = [[CLEAR] * size for _ in range(size)]
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            if y in (top, bottom) or x in (left, right):
                c = BLACK
            elif y < title_end:
                c = NAVY
            elif y == title_end:
                c = BLACK
            elif x == divider:
                c = GREY
            elif (y - title_end) % row_step == 0:
                c = GREY
            else:
                c = SILVER if x < divider else WHITE
            px[y][x] = c
    if g['details']:
        # a close box on the caption, and a stroke of "text" in every cell
        for y in range(top + 1, title_end):
            for x in range(right - g['close'] - 1, right - 1):
                px[y][x] = SILVER
        inset = row_step // 2
        for y in range(title_end + inset, bottom - 1, row_step):
            for x in range(left + 3, left + 3 + g['name_stroke']):
                px[y][x] = BLACK
            long_stroke, short_stroke = g['value_strokes']
            for x in range(divider + 3, divider + 3 + (long_stroke if (y // row_step) % 2 else short_stroke)):
                px[y][x] = NAVY
    else:
        for y in range(title_end + 1, bottom, row_step):
            for x in range(left + 2, left + 5):
                px[y][x] = BLACK
            for x in range(divider + 2, divider + 5):
                px[y][x] = NAVY
    return px


def magnified(px, factor):
    return [[c for c in row for _ in range(factor)] for row in px for _ in range(factor)]


def dib(px):
    """One icon image: BITMAPINFOHEADER (height doubled), palette, 4-bit
    colour rows and the 1-bit mask, both bottom-up with rows padded to 4 bytes."""
    size = len(px)
    colour_row = (size * 4 + 31) // 32 * 4
    mask_row = (size + 31) // 32 * 4
    colour = bytearray()
    mask = bytearray()
    for row in reversed(px):
        line = bytearray(colour_row)
        bits = bytearray(mask_row)
        for x, c in enumerate(row):
            if c is None:
                bits[x // 8] |= 0x80 >> (x % 8)
                c = 0
            line[x // 2] |= c << (4 if x % 2 == 0 else 0)
        colour += line
        mask += bits
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 4, 0, len(colour) + len(mask), 0, 0, 16, 0)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    return header + palette + bytes(colour) + bytes(mask)


def ico():
    images = [dib(sheet(32)), dib(sheet(16))]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip((32, 16), images):
        out += struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    return out + b''.join(images)


def png(px):
    """The picture as an 8-bit RGBA PNG; CLEAR pixels are fully transparent."""
    raw = bytearray()
    for row in px:
        raw.append(0)  # no filter
        for c in row:
            raw += bytes(PALETTE[c]) + b'\xff' if c is not None else b'\0\0\0\0'

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    size = len(px)
    header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + \
        chunk(b'IEND', b'')


def svg(px):
    """The picture as one square per pixel, run-length joined along each row."""
    size = len(px)
    rects = []
    for y, row in enumerate(px):
        x = 0
        while x < size:
            c = row[x]
            end = x + 1
            while end < size and row[end] == c:
                end += 1
            if c is not None:
                r, g, b = PALETTE[c]
                rects.append(f'<rect x="{x}" y="{y}" width="{end - x}" height="1" fill="#{r:02x}{g:02x}{b:02x}"/>')
            x = end
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}" '
            'shape-rendering="crispEdges">\n' + '\n'.join(rects) + '\n</svg>\n').encode()


def write(path, data):
    os.makedirs(os.path.dirname(path) or '.', exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == '--theme':
        folder = sys.argv[2]
        for size, (drawn, factor) in THEME_SIZES.items():
            write(os.path.join(folder, f'{size}x{size}', 'apps', 'morrowquill.png'), png(magnified(sheet(drawn), factor)))
        write(os.path.join(folder, 'scalable', 'apps', 'morrowquill.svg'), svg(sheet(32)))
    elif len(sys.argv) == 2 and not sys.argv[1].startswith('-'):
        write(sys.argv[1], ico())
    else:
        sys.exit(__doc__)


if __name__ == '__main__':
    main()
