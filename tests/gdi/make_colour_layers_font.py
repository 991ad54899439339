#!/usr/bin/python3
"""Writes a small font of colour layers (COLR version 0 with its CPAL palette)
for the drawing tests: U+E000 is a square whose left half is a red layer and
whose right half a blue one. No colour layers font is packaged for Debian.

Run: make_colour_layers_font.py OUT.ttf
"""
import sys

from fontTools.colorLib.builder import buildCOLR, buildCPAL
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UNITS = 1000
ASCENT = 800


def rectangle(x0, y0, x1, y1):
    pen = TTGlyphPen(None)
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y1))
    pen.lineTo((x1, y1))
    pen.lineTo((x1, y0))
    pen.closePath()
    return pen.glyph()


order = [".notdef", "square", "left", "right"]
shapes = {
    ".notdef": rectangle(100, 0, 400, 600),
    "square": rectangle(0, 0, UNITS, ASCENT),
    "left": rectangle(0, 0, UNITS // 2, ASCENT),
    "right": rectangle(UNITS // 2, 0, UNITS, ASCENT),
}
font = FontBuilder(UNITS, isTTF=True)
font.setupGlyphOrder(order)
font.setupCharacterMap({0xE000: "square"})
font.setupGlyf(shapes)
for shape in shapes.values():
    shape.recalcBounds(None)
# Each glyph's left side bearing is where its outline starts.
font.setupHorizontalMetrics({name: (UNITS, shapes[name].xMin) for name in order})
font.setupHorizontalHeader(ascent=ASCENT, descent=-(UNITS - ASCENT))
font.setupNameTable({"familyName": "Colour Layers Test", "styleName": "Regular"})
font.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-(UNITS - ASCENT), usWinAscent=ASCENT,
              usWinDescent=UNITS - ASCENT)
font.setupPost()
font.font["COLR"] = buildCOLR({"square": [("left", 0), ("right", 1)]}, version=0)
font.font["CPAL"] = buildCPAL([[(1.0, 0.0, 0.0, 1.0), (0.0, 0.0, 1.0, 1.0)]])
font.save(sys.argv[1])
