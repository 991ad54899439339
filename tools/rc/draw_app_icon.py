#!/usr/bin/env python3
"""Draws Morrowquill's icon: a small window holding a two-column property
sheet (grey name cells, white value cells), at 32x32 and 16x16 in 16 colours,
and writes it as an .ico file.  Usage: draw_app_icon.py out.ico"""
import struct
import sys

# The classic 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, NAVY, SILVER, GREY, WHITE = 0, 4, 7, 8, 15
CLEAR = None


def sheet(size):
    """The picture as rows of palette indices (CLEAR: transparent), top row first."""
    big = size == 32
    top, bottom = (2, 29) if big else (1, 14)
    left, right = (1, 30) if big else (0, 15)
    title_end = top + (5 if big else 3)
    divider = 14 if big else 7
    row_step = 4 if big else 3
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
    if big:
        # a close box on the caption, and a stroke of "text" in every cell
        for y in range(top + 1, title_end):
            for x in range(right - 5, right - 1):
                px[y][x] = SILVER
        for y in range(title_end + 2, bottom - 1, row_step):
            for x in range(left + 3, left + 9):
                px[y][x] = BLACK
            for x in range(divider + 3, divider + 3 + (8 if (y // row_step) % 2 else 5)):
                px[y][x] = NAVY
    else:
        for y in range(title_end + 1, bottom, row_step):
            for x in range(left + 2, left + 5):
                px[y][x] = BLACK
            for x in range(divider + 2, divider + 5):
                px[y][x] = NAVY
    return px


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


def main():
    images = [dib(sheet(32)), dib(sheet(16))]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip((32, 16), images):
        out += struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    with open(sys.argv[1], 'wb') as f:
        f.write(out + b''.join(images))


if __name__ == '__main__':
    main()
