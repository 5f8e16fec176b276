#!/usr/bin/env python3
"""Writes a purpose-made character for measuring the fit: FRAMES frames made from the sample's
BMP pictures (examples/sample), each drawn at a random place 0..15 pixels into a bitmap just big
enough for every such place (15 pixels wider and higher than the picture), as unaligned frames
from a paint program are; some mirrored, some with a few edited pixels. Beside them the same
frames drawn at one common place (the bitmap's top-left corner), as an author aligning them by
hand would; where that place falls on the 16-pixel grid is the author's luck, as it is by hand.

    make_fit_character.py OUT_DIR [FRAMES] [SEED]

OUT_DIR gets unaligned.lst with unaligned/NNNN.bmp and aligned.lst with aligned/NNNN.bmp
(24-bit BMPs; the key colour is the sample's magenta). Standard library only.
"""
import os
import random
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SAMPLE = os.path.join(ROOT, "examples", "sample")
PICTURES = ["stand.bmp", "blink.bmp", "jump.bmp", "Wave.BMP", "dash.bmp"] + [
    os.path.join("walk", "walk%02d.bmp" % i) for i in range(8)
]
KEY = (255, 0, 255)
EDIT_COLOURS = [(0, 0, 0), (255, 255, 255), (255, 204, 153), (0, 102, 204)]


def read_bmp(path):
    """Rows of (r, g, b), top row first, of an uncompressed 8- or 24-bit BMP."""
    data = open(path, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    header, width, height, _, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    if compression != 0 or bits not in (8, 24):
        raise SystemExit("%s: only uncompressed 8- and 24-bit BMPs" % path)
    table = []
    if bits == 8:
        base = 14 + header
        for i in range(256):
            b, g, r, _ = struct.unpack_from("<BBBB", data, base + 4 * i)
            table.append((r, g, b))
    row_size = ((width * bits // 8) + 3) & ~3
    rows = []
    for y in range(abs(height)):
        stored = abs(height) - 1 - y if height > 0 else y
        start = offset + stored * row_size
        if bits == 8:
            rows.append([table[data[start + x]] for x in range(width)])
        else:
            rows.append([(data[start + 3 * x + 2], data[start + 3 * x + 1], data[start + 3 * x])
                         for x in range(width)])
    return rows


def bmp24(rows):
    height, width = len(rows), len(rows[0])
    row_size = (width * 3 + 3) & ~3
    pixels = b"".join(
        b"".join(struct.pack("<BBB", b, g, r) for r, g, b in row) + b"\0" * (row_size - 3 * width)
        for row in reversed(rows))
    head = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return head + info + pixels


def place(picture, dx, dy):
    width, height = len(picture[0]) + 15, len(picture) + 15
    rows = [[KEY] * width for _ in range(height)]
    for y, row in enumerate(picture):
        rows[dy + y][dx:dx + len(row)] = row
    return rows


def frames(count, seed):
    rng = random.Random(seed)
    pictures = [read_bmp(os.path.join(SAMPLE, name)) for name in PICTURES]
    for _ in range(count):
        picture = [list(row) for row in rng.choice(pictures)]
        if rng.random() < 0.25:
            picture = [list(reversed(row)) for row in picture]
        if rng.random() < 0.2:
            drawn = [(x, y) for y, row in enumerate(picture) for x, p in enumerate(row) if p != KEY]
            for x, y in rng.sample(drawn, rng.randint(1, 3)):
                picture[y][x] = rng.choice(EDIT_COLOURS)
        yield picture, rng.randint(0, 15), rng.randint(0, 15)


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 28
    lists = {"unaligned": [], "aligned": []}
    for name in lists:
        os.makedirs(os.path.join(out, name), exist_ok=True)
    for number, (picture, dx, dy) in enumerate(frames(count, seed)):
        for name, (x, y) in (("unaligned", (dx, dy)), ("aligned", (0, 0))):
            file = "%04d.bmp" % number
            with open(os.path.join(out, name, file), "wb") as f:
                f.write(bmp24(place(picture, x, y)))
            lists[name].append("%d %s\\%s" % (number, name, file))
    for name, lines in lists.items():
        with open(os.path.join(out, name + ".lst"), "w", newline="\r\n") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
