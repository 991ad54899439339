#!/usr/bin/env python3
"""icon_theme_test.py draw_app_icon.py morrowquill.ico theme_dir

The icon theme shows the program's icon: the drawing tool still makes the
.ico the program carries, byte for byte; every PNG of the theme, read back
from its bytes, is one of the .ico's pictures (or the 24-pixel one) magnified
by whole pixels; the SVG's squares cover exactly the 32-pixel picture."""
import os
import struct
import subprocess
import sys
import tempfile
import xml.dom.minidom
import zlib

failures = []


def check(ok, what):
    print(('ok   ' if ok else 'FAIL ') + what)
    if not ok:
        failures.append(what)


def ico_pictures(data):
    """{size: rows of (r, g, b, a)} of every 4-bit image of an .ico file."""
    _, kind, count = struct.unpack_from('<HHH', data, 0)
    assert kind == 1
    pictures = {}
    for i in range(count):
        w, h, _, _, _, bits, length, offset = struct.unpack_from('<BBBBHHII', data, 6 + 16 * i)
        header_size, width, height2 = struct.unpack_from('<Iii', data, offset)
        assert bits == 4 and height2 == 2 * width
        palette_at = offset + header_size
        palette = [struct.unpack_from('<BBBB', data, palette_at + 4 * k)[:3][::-1] for k in range(16)]
        colour_at = palette_at + 64
        colour_row = (width * 4 + 31) // 32 * 4
        mask_at = colour_at + colour_row * width
        mask_row = (width + 31) // 32 * 4
        rows = []
        for y in range(width):
            src = width - 1 - y  # bottom-up
            row = []
            for x in range(width):
                byte = data[colour_at + src * colour_row + x // 2]
                index = byte >> 4 if x % 2 == 0 else byte & 15
                clear = data[mask_at + src * mask_row + x // 8] & (0x80 >> (x % 8))
                row.append((0, 0, 0, 0) if clear else palette[index] + (255,))
            rows.append(row)
        pictures[width] = rows
    return pictures


def png_picture(path):
    """Rows of (r, g, b, a) of an 8-bit RGBA PNG whose rows are unfiltered."""
    with open(path, 'rb') as f:
        data = f.read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path
    at, idat, size = 8, b'', None
    while at < len(data):
        length, kind = struct.unpack_from('>I4s', data, at)
        body = data[at + 8:at + 8 + length]
        assert struct.unpack_from('>I', data, at + 8 + length)[0] == zlib.crc32(kind + body), path
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack_from('>IIBB', body)
            assert (depth, colour) == (8, 6) and width == height, path
            size = width
        elif kind == b'IDAT':
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = 1 + 4 * size
    rows = []
    for y in range(size):
        line = raw[y * stride:(y + 1) * stride]
        assert line[0] == 0, path
        rows.append([tuple(line[1 + 4 * x:5 + 4 * x]) for x in range(size)])
    return rows


def shrunk(rows, factor):
    """The picture each factor x factor block shows, or None when a block is not one colour."""
    size = len(rows) // factor
    out = []
    for by in range(size):
        line = []
        for bx in range(size):
            block = {rows[by * factor + y][bx * factor + x] for y in range(factor) for x in range(factor)}
            if len(block) != 1:
                return None
            line.append(block.pop())
        out.append(line)
    return out


def svg_picture(path):
    doc = xml.dom.minidom.parse(path)
    root = doc.documentElement
    size = int(root.getAttribute('width'))
    check(root.getAttribute('viewBox') == f'0 0 {size} {size}', 'the SVG is a square of its own size')
    rows = [[(0, 0, 0, 0)] * size for _ in range(size)]
    covered = [[0] * size for _ in range(size)]
    for rect in doc.getElementsByTagName('rect'):
        x, y, w, h = (int(rect.getAttribute(a)) for a in ('x', 'y', 'width', 'height'))
        fill = rect.getAttribute('fill')
        colour = (int(fill[1:3], 16), int(fill[3:5], 16), int(fill[5:7], 16), 255)
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                rows[yy][xx] = colour
                covered[yy][xx] += 1
    check(all(c <= 1 for line in covered for c in line), 'no pixel of the SVG is covered twice')
    return rows


def main():
    tool, ico_path, theme = sys.argv[1:4]
    with open(ico_path, 'rb') as f:
        carried = f.read()
    with tempfile.TemporaryDirectory() as work:
        drawn = os.path.join(work, 'drawn.ico')
        subprocess.run([sys.executable, tool, drawn], check=True)
        with open(drawn, 'rb') as f:
            check(f.read() == carried, 'the tool draws the .ico the program carries')
    pictures = ico_pictures(carried)
    check(sorted(pictures) == [16, 32], 'the .ico holds the 16- and 32-pixel pictures')

    theme_png = {}
    for size in (16, 24, 32, 48, 64, 128, 256):
        path = os.path.join(theme, f'{size}x{size}', 'apps', 'morrowquill.png')
        theme_png[size] = png_picture(path)
        check(len(theme_png[size]) == size, f'the {size}-pixel PNG is {size} pixels wide')
    pictures[24] = theme_png[24]
    for size, base in ((16, 16), (24, 24), (32, 32), (48, 24), (64, 32), (128, 32), (256, 32)):
        check(shrunk(theme_png[size], size // base) == pictures[base],
              f'the {size}-pixel PNG is the {base}-pixel picture, magnified {size // base} times')
    check(svg_picture(os.path.join(theme, 'scalable', 'apps', 'morrowquill.svg')) == pictures[32],
          'the SVG is the 32-pixel picture')
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
