#!/usr/bin/python3
"""Writes a face without its hinting programs: the core's rasteriser never runs them, so every
glyph's outline, advance and kerning, and so every pixel, stay as they are, while the page that
carries the face gets smaller.

usage: unhint-face.py IN.ttf OUT.ttf"""
import logging
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def main(src, out):
    font = TTFont(src)
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)
    options = subset.Options()
    options.hinting = False
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.legacy_kern = True
    options.notdef_outline = True
    options.glyph_names = True
    options.recalc_bounds = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(glyphs=font.getGlyphOrder())  # every glyph, whether a character maps to it
    subsetter.subset(font)
    tmp = out + ".tmp"
    font.save(tmp)
    os.replace(tmp, out)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    main(*sys.argv[1:])
