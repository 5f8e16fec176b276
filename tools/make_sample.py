#!/usr/bin/env python3
"""Writes examples/sample/: a small walking figure as 8-bit and 24-bit BMPs, one RGBA PNG frame
(transparent background, a half-transparent shadow and glow) and its BMP1.LST, and next to that
folder sample-files.txt, the names of those files (one a line).

Run by hand after changing the figure; the generated files are committed. Standard library only.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_png_set import png_file  # noqa: E402

# Colour table shared by every 8-bit frame (index: (red, green, blue)); index 0 is the key.
PALETTE = [
    (255, 0, 255),   # 0 key (transparent)
    (0, 0, 0),       # 1 outline
    (255, 204, 153), # 2 skin
    (102, 51, 0),    # 3 hair
    (0, 102, 204),   # 4 shirt
    (51, 51, 102),   # 5 trousers
    (153, 51, 0),    # 6 shoes
    (255, 255, 255), # 7 eyes
    (0, 76, 153),    # 8 shirt shade
    (255, 230, 0),   # 9 star
]


def bmp_bytes(width, height, rows, bits):
    """rows: top row first, each a list of palette indices."""
    if bits == 8:
        row_size = (width + 3) & ~3
        table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
        table += b"\0" * (1024 - len(table))
        pixels = b"".join(bytes(row) + b"\0" * (row_size - width) for row in reversed(rows))
    else:
        row_size = (width * 3 + 3) & ~3
        table = b""
        pixels = b"".join(
            b"".join(struct.pack("<BBB", PALETTE[i][2], PALETTE[i][1], PALETTE[i][0]) for i in row)
            + b"\0" * (row_size - width * 3)
            for row in reversed(rows))
    offset = 54 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 0, 0, 0, 0)
    return header + info + table + pixels


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.rows = [[0] * width for _ in range(height)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(y0, 0), min(y1, self.height)):
            for x in range(max(x0, 0), min(x1, self.width)):
                self.rows[y][x] = colour

    def dot(self, x, y, colour):
        self.rect(x, y, x + 1, y + 1, colour)


def draw_upper_body(c, dx=0, blink=False, arms_up=False):
    """Head and body in the top 32 rows of a figure whose left edge is at dx."""
    c.rect(dx + 9, 1, dx + 23, 16, 1)   # head outline
    c.rect(dx + 10, 2, dx + 22, 15, 2)  # face
    c.rect(dx + 10, 2, dx + 22, 6, 3)   # hair
    if blink:
        c.rect(dx + 12, 9, dx + 15, 10, 1)
        c.rect(dx + 17, 9, dx + 20, 10, 1)
    else:
        c.rect(dx + 12, 8, dx + 15, 11, 7)
        c.rect(dx + 17, 8, dx + 20, 11, 7)
        c.dot(dx + 14, 9, 1)
        c.dot(dx + 18, 9, 1)
    c.rect(dx + 14, 12, dx + 18, 13, 1)  # mouth
    c.rect(dx + 8, 16, dx + 24, 32, 1)   # body outline
    c.rect(dx + 9, 17, dx + 23, 32, 4)   # shirt
    c.rect(dx + 9, 28, dx + 23, 32, 8)   # shirt shade
    if arms_up:
        c.rect(dx + 3, 6, dx + 8, 20, 1)
        c.rect(dx + 4, 7, dx + 7, 19, 2)
        c.rect(dx + 24, 6, dx + 29, 20, 1)
        c.rect(dx + 25, 7, dx + 28, 19, 2)


def draw_legs(c, phase, dx=0, top=32):
    """Legs below the body; phase 0..7 of a walk swings them forward and back."""
    swing = [0, 2, 4, 2, 0, -2, -4, -2][phase]
    for leg_x, direction in ((dx + 10, 1), (dx + 17, -1)):
        x = leg_x + direction * swing // 2
        c.rect(x, top, x + 5, top + 12, 1)
        c.rect(x + 1, top, x + 4, top + 11, 5)
        c.rect(x - 1, top + 12, x + 6, top + 16, 6)


def figure(phase=0, blink=False):
    c = Canvas(32, 48)
    draw_upper_body(c, blink=blink)
    draw_legs(c, phase)
    return c


def jump():
    c = Canvas(32, 64)
    draw_upper_body(c, arms_up=True)
    draw_legs(c, 0)
    # Stars above the jump: the top 16 rows stay key colour except these.
    return shift_down(c, 16, lambda canvas: [canvas.dot(x, y, 9) for x, y in ((4, 3), (27, 6))])


def shift_down(c, rows, decorate):
    shifted = Canvas(c.width, c.height)
    for y in range(c.height - rows):
        shifted.rows[y + rows] = c.rows[y][:]
    decorate(shifted)
    return shifted


def wave():
    c = Canvas(48, 48)
    draw_upper_body(c, dx=8, arms_up=True)
    draw_legs(c, 0, dx=8)
    return c


def dash():
    """A dash with speed lines wider than the screen: modes 0 and 1 drop their ends."""
    c = Canvas(352, 48)
    draw_upper_body(c, dx=160)
    draw_legs(c, 3, dx=160)
    for y, x0, x1 in ((20, 0, 150), (28, 12, 156), (36, 4, 152), (24, 200, 352), (32, 196, 340)):
        c.rect(x0, y, x1, y + 2, 8)
    return c


def cheer():
    """Arms up with eyes shut, as a PNG: alpha replaces the key colour, and a shadow (alpha 96,
    left out by a build) and a glow around the stars (alpha 208, kept) are half transparent."""
    c = Canvas(40, 56)
    draw_upper_body(c, dx=4, blink=True, arms_up=True)
    draw_legs(c, 0, dx=4)
    for x, y in ((1, 2), (36, 4)):
        c.rect(x - 1, y - 1, x + 2, y + 2, GLOW)
        c.dot(x, y, 9)
    c.rect(6, 49, 34, 53, SHADOW)
    return c


GLOW, SHADOW = -1, -2


def rgba(index):
    if index == GLOW:
        return (255, 250, 190, 208)
    if index == SHADOW:
        return (0, 0, 0, 96)
    return (0, 0, 0, 0) if index == 0 else PALETTE[index] + (255,)


# (number, head of the list line, file name as listed, canvas, bits; 32 stands for RGBA PNG)
def frames():
    yield 0, "  0", "stand.bmp", figure(), 24
    yield 1, "  1:-2", "blink.bmp", figure(blink=True), 24
    for phase in range(8):
        head = "%3d" % (10 + phase)
        if phase in (2, 6):
            head += "::1"  # the stride leans forward a little
        yield 10 + phase, head, "walk\\walk%02d.bmp" % phase, figure(phase), 8
    yield 20, " 20:-8:0:40", "jump.bmp", jump(), 24
    yield 21, " 21::-8", "Wave.BMP", wave(), 8
    yield 30, " 30", "dash.bmp", dash(), 24
    yield 40, " 40", "cheer.png", cheer(), 32


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples", "sample")
    target = sys.argv[1] if len(sys.argv) > 1 else root
    os.makedirs(os.path.join(target, "walk"), exist_ok=True)
    lines = []
    for _, head, name, canvas, bits in frames():
        path = os.path.join(target, *name.split("\\"))
        with open(path, "wb") as f:
            if bits == 32:
                f.write(png_file(canvas.width, canvas.height, 6, 8,
                                 lambda x, y: rgba(canvas.rows[y][x])))
            else:
                f.write(bmp_bytes(canvas.width, canvas.height, canvas.rows, bits))
        lines.append(head + " " + name)
    with open(os.path.join(target, "BMP1.LST"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp932"))
    # The sample's own files, for everything that copies or installs it: a build in the folder
    # adds its outputs there, and those must not travel with the sample.
    names = ["BMP1.LST"] + sorted(name.replace("\\", "/") for _, _, name, _, _ in frames())
    with open(os.path.join(target, "..", "sample-files.txt"), "w", newline="\n") as f:
        f.write("".join(n + "\n" for n in names))


if __name__ == "__main__":
    main()
