#!/usr/bin/python3
"""Turns the first ^GFA field of a ZPL file into a PNG: gfa_to_png.py ZPL PNG.

The field is "^GFA,<bytes>,<bytes>,<row bytes>," followed by hexadecimal rows; a set bit
is a black dot. A white margin is added, as OCR reads text better off the picture's edge.
"""
import re
import sys

from PIL import Image, ImageOps

zpl = open(sys.argv[1], "rb").read().decode("ascii")
m = re.search(r"\^GFA,(\d+),\d+,(\d+),([0-9A-F]+)\^FS", zpl)
total, row_bytes, data = int(m.group(1)), int(m.group(2)), bytes.fromhex(m.group(3))
assert len(data) == total
image = Image.frombytes("1", (row_bytes * 8, total // row_bytes), data)
image = ImageOps.expand(ImageOps.invert(image.convert("L")), border=40, fill=255)
image.save(sys.argv[2])
