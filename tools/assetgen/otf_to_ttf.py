#!/usr/bin/python3
"""Rewrites an OpenType font with PostScript (CFF) outlines as a TrueType-outline font.

The game's fonts are named *.ttf, and a file of that name must hold TrueType outlines for
font tools and packagers to read it as what its name says. Curves are turned from cubic to
quadratic within one font unit per thousand units of the em. A font changed so is a modified
font under its licence, which may reserve its name: the copy takes the family name given.

Usage: otf_to_ttf.py SOURCE.otf TARGET.ttf FAMILY
"""
import sys

from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

# TrueType's maxp fields that a font without hinting programs leaves at their minimum.
UNHINTED_MAXP = {
    "maxZones": 1, "maxTwilightPoints": 0, "maxStorage": 0, "maxFunctionDefs": 0,
    "maxInstructionDefs": 0, "maxStackElements": 0, "maxSizeOfInstructions": 0,
    "maxComponentElements": 0,
}


def quadratic_glyphs(font):
    glyph_set = font.getGlyphSet()
    max_error = font["head"].unitsPerEm / 1000.0
    glyphs = {}
    for name in font.getGlyphOrder():
        pen = TTGlyphPen(glyph_set)
        # TrueType winds outer contours clockwise, PostScript counter-clockwise.
        glyph_set[name].draw(Cu2QuPen(pen, max_error, reverse_direction=True))
        glyphs[name] = pen.glyph()
    return glyphs


def rename(font, family):
    """Gives the font family's name to every name record that carries it (1, 3, 4, 6, 16, 17)."""
    style = font["name"].getDebugName(2) or "Regular"
    postscript = (family + "-" + style).replace(" ", "")
    names = {1: family, 3: postscript, 4: f"{family} {style}", 6: postscript, 16: family, 17: style}
    for record in font["name"].names:
        if record.nameID in names:
            record.string = names[record.nameID]


def convert(source, target, family):
    font = TTFont(source)
    if "CFF " not in font:
        sys.exit(f"otf_to_ttf: {source} has no PostScript outlines to convert")
    glyph_order = font.getGlyphOrder()

    glyf = newTable("glyf")
    glyf.glyphOrder = glyph_order
    glyf.glyphs = quadratic_glyphs(font)
    font["glyf"] = glyf
    font["loca"] = newTable("loca")
    for table in ("CFF ", "VORG"):
        if table in font:
            del font[table]

    maxp = newTable("maxp")
    maxp.tableVersion = 0x00010000
    maxp.numGlyphs = len(glyph_order)
    for field, value in UNHINTED_MAXP.items():
        setattr(maxp, field, value)
    font["maxp"] = maxp

    font["head"].glyphDataFormat = 0
    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = glyph_order
    font.sfntVersion = "\x00\x01\x00\x00"
    rename(font, family)
    font.save(target)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().splitlines()[-1])
    convert(sys.argv[1], sys.argv[2], sys.argv[3])
