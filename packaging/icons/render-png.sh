#!/bin/sh
# Redraws the committed hicolor PNGs from the SVG; run it after changing the SVG (needs
# rsvg-convert, Debian's librsvg2-bin). The 32 x 32 icon is drawn by hand-tuned steps of its
# own: see cmake/desktop.cmake.
set -eu
cd "$(dirname "$0")"
for size in 16 22 24 48 64 128 256; do
    rsvg-convert -w $size -h $size cz.vireska.Vireska.svg -o cz.vireska.Vireska-$size.png
done
