#!/usr/bin/env python3
"""Writes tests/golden/<case>/: input/ (a list file and its bitmaps), expected/ (the output files
byte for byte), args (vzi build options, one a line), status, stderr and stdout (first line).

The expected files are spelled out by hand for each case below (cells, records, runs), not made
by any builder: two 32 x 16 images whose halves fall exactly on screen columns 9 and 10 of row
14, so every cell, run and colour can be checked by eye. Run by hand; the output is committed.
"""
import os
import shutil
import struct
import sys

KEY = (255, 0, 255)
RED = (255, 0, 0)
BLUE = (0, 0, 255)
GREY = (100, 100, 100)
ORANGE = (250, 10, 3)


def bmp24(width, height, pixel):
    """pixel(x, y) -> (r, g, b), y = 0 at the top; stored bottom-up."""
    row_size = (width * 3 + 3) & ~3
    data = b""
    for y in reversed(range(height)):
        row = b"".join(struct.pack("<BBB", *reversed(pixel(x, y))) for x in range(width))
        data += row + b"\0" * (row_size - len(row))
    return bmp(width, height, 24, b"", data)


def bmp8(width, height, table, index):
    row_size = (width + 3) & ~3
    data = b""
    for y in reversed(range(height)):
        row = bytes(index(x, y) for x in range(width))
        data += row + b"\0" * (row_size - len(row))
    entries = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in table)
    return bmp(width, height, 8, entries + b"\0" * (1024 - len(entries)), data)


def bmp(width, height, bits, table, data):
    offset = 54 + len(table)
    return (struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
            + struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(data), 0, 0, 0, 0)
            + table + data)


# Input images -----------------------------------------------------------------------------

def two_colour(left, right):
    """32 x 16: key in the top-left pixel, left half one colour, right half another."""
    return lambda x, y: KEY if (x, y) == (0, 0) else (left if x < 16 else right)


# 8-bit inputs share this table: 0 key, 1 blue, 2 red.
INPUT_TABLE = [KEY, BLUE, RED]
P_IMAGE = two_colour(RED, BLUE)                      # cells: 0 = red with key corner, 1 = blue
P8_INDEX = lambda x, y: 0 if (x, y) == (0, 0) else (2 if x < 16 else 1)
Q8_INDEX = lambda x, y: 1                            # all blue: cell 1 twice


def cells(cell_list, width, height, background):
    """A sheet pixel function: cell n at (16 (n mod 40 or 32), 16 (n div ...))."""
    per_row = width // 16

    def pixel(x, y):
        n = (y // 16) * per_row + x // 16
        if n < len(cell_list):
            return cell_list[n](x % 16, y % 16)
        return background
    return pixel


CELL_RED = lambda x, y: KEY if (x, y) == (0, 0) else RED   # left half of P
CELL_BLUE = lambda x, y: BLUE                              # right half of P, both halves of Q


# Pattern files ----------------------------------------------------------------------------

def pat_record(cells_at=None, offset_x=0, offset_y=0):
    """cells_at: {(row, column): cell}; the offsets go to row 0 words 18/19 when free."""
    cells_at = cells_at or {}
    record = b""
    for r in range(15):
        words = [0, 0] + [0xFFFF] * 18
        columns = sorted(c for (row, c) in cells_at if row == r)
        for c in columns:
            words[c] = cells_at[(r, c)]
        if columns:
            words[0], words[1] = columns[0], columns[-1]
        if r == 0:
            if words[19] == 0xFFFF and words[1] < 19:
                words[19] = (offset_y - 1) & 0xFFFF
            if words[18] == 0xFFFF and (words[0] > 18 or words[1] < 18):
                words[18] = (offset_x - 1) & 0xFFFF
        record += struct.pack("<20H", *words)
    return record


def pat_file(records):
    """records: {number: record}; 256 records, the missing ones empty."""
    return b"".join(records.get(n, pat_record()) for n in range(256))


def ppt_file(resolution, frames):
    """frames: (number, width, height, offset_x, offset_y, axis, [(cell, count, x, y)])."""
    data = b"PPAT" + struct.pack("<Iii", 0x01010000, resolution, len(frames))
    for number, width, height, offset_x, offset_y, axis, runs in frames:
        data += struct.pack("<iiiiiiii", number, len(runs), width, height, offset_x, offset_y, 0,
                            axis)
        for run in runs:
            data += struct.pack("<Iiii", *run)
    return data


NO_AXIS = 2147483647
# P (number 0): row 14 has cell 0 in column 9 and cell 1 in column 10: one run (0, 2).
# Q (number 5, Y offset -2, X offset 3, axis 40): cell 1 twice: one run (1, -2).
PQ_RECORDS = {0: pat_record({(14, 9): 0, (14, 10): 1}),
              5: pat_record({(14, 9): 1, (14, 10): 1}, offset_x=3, offset_y=-2)}
PQ_FRAMES = [(0, 32, 16, 0, 0, NO_AXIS, [(0, 2, 144, 224)]),
             (5, 32, 16, 3, -2, 40, [(1, -2, 144, 224)])]
PQ_LIST = "  0 p.bmp\r\n  5:-2:3:40 sub\\q.bmp\r\n"


# Cases ------------------------------------------------------------------------------------

def general_palette(kept):
    cube, a, c = [0, 64, 128, 192, 255], [32, 96, 160, 224], [16, 80, 144, 208]
    table = [None] * 256
    for b in range(5):
        for g in range(5):
            for r in range(5):
                table[25 * b + 5 * g + r] = (cube[r], cube[g], cube[b])
    for b in range(4):
        for g in range(4):
            for r in range(4):
                i = 125 + 2 * (16 * b + 4 * g + r)
                table[i], table[i + 1] = (a[r], a[g], a[b]), (c[r], c[g], c[b])
    table[253], table[254], table[255] = (240,) * 3, (248,) * 3, kept
    return table


def two_cell_indexes(key, left, right, width):
    """Index sheet of two cells (left and right half of an image with a key corner)."""
    def index(x, y):
        if x >= 32 or (x, y) == (0, 0):
            return key
        return left if x < 16 else right
    return index


def pq_inputs(p8=False):
    inputs = {"sub/q.bmp": bmp8(32, 16, INPUT_TABLE, Q8_INDEX)}
    inputs["p.bmp"] = bmp8(32, 16, INPUT_TABLE, P8_INDEX) if p8 else bmp24(32, 16, P_IMAGE)
    return inputs


def single_image_case(image, sheet):
    return {"chara.lst": b"  0 r.bmp\r\n", "r.bmp": bmp24(32, 16, image)}, {
        "PCHARA.BMP": sheet,
        "PPATTERN.PPT": ppt_file(1, [(0, 32, 16, 0, 0, NO_AXIS, [(0, 2, 144, 224)])])}


def cases():
    done = '"%s" と "%s" の作成が完了しました'
    # Mode 0, no reduction: 256 records, a 640 x 720 sheet whatever the cell count.
    yield ("mode0-truecolour", ["--mode", "0", "--reduce", "off"],
           dict(pq_inputs(), **{"BMP2.LST": PQ_LIST.encode()}),
           {"CHARA2.BMP": bmp24(640, 720, cells([CELL_RED, CELL_BLUE], 640, 720, KEY)),
            "PATTERN2.PAT": pat_file(PQ_RECORDS)},
           0, "", done % ("PATTERN2.PAT", "CHARA2.BMP"))
    # Mode 1 with exact reduction: 640 x 16, entries 0 key, 1 red, 2 blue in order of the walk.
    yield ("mode1-reduce1", ["--mode", "1", "--reduce", "1", "--resolution", "3"],
           dict(pq_inputs(), **{"chara.lst": PQ_LIST.encode()}),
           {"CHARA.BMP": bmp8(640, 16, [KEY, RED, BLUE], two_cell_indexes(0, 1, 2, 640)),
            "PATTERN.PAT": pat_file(PQ_RECORDS)},
           0, "", done % ("PATTERN.PAT", "CHARA.BMP"))
    # Mode 2 without reduction; resolution 2 in the header.
    yield ("mode2-truecolour", ["--mode", "2", "--reduce", "off", "--resolution", "2"],
           dict(pq_inputs(), **{"chara.lst": PQ_LIST.encode()}),
           {"PCHARA.BMP": bmp24(512, 16, cells([CELL_RED, CELL_BLUE], 512, 16, KEY)),
            "PPATTERN.PPT": ppt_file(2, PQ_FRAMES)},
           0, "", done % ("PPATTERN.PPT", "PCHARA.BMP"))
    # Palette build: 8-bit sheet with the first image's table, indexes copied as they are.
    yield ("palette", ["--reduce", "3"],
           dict(pq_inputs(p8=True), **{"PBMP7.LST": PQ_LIST.encode()}),
           {"PCHARA7.BMP": bmp8(512, 16, INPUT_TABLE, two_cell_indexes(0, 2, 1, 512)),
            "PPATTERN7.PPT": ppt_file(1, PQ_FRAMES)},
           0, "", done % ("PPATTERN7.PPT", "PCHARA7.BMP"))
    # Method 0: grey (100, 100, 100) is 48 from the A colour (96, 96, 96) = entry 167; orange
    # (250, 10, 3) is 134 from (255, 0, 0) = entry 4; the key takes entry 255.
    inputs, expected = single_image_case(
        two_colour(GREY, ORANGE),
        bmp8(512, 16, general_palette(KEY), two_cell_indexes(255, 167, 4, 512)))
    yield ("reduce0", ["--reduce", "0"], inputs, expected, 0, "",
           done % ("PPATTERN.PPT", "PCHARA.BMP"))
    # Method 2: (100, 100, 100) -> (99, 101, 99), (250, 10, 3) -> (255, 8, 0); the key stays.
    inputs, expected = single_image_case(
        two_colour(GREY, ORANGE),
        bmp8(512, 16, [KEY, (99, 101, 99), (255, 8, 0)], two_cell_indexes(0, 1, 2, 512)))
    yield ("reduce2", ["--reduce", "2"], inputs, expected, 0, "",
           done % ("PPATTERN.PPT", "PCHARA.BMP"))
    # 300 colours: the 24-bit sheet is kept and the notice names it.
    many = lambda x, y: (lambda k: (k & 0xFF, k >> 8, 7) if k < 300 else (0, 0, 7))(y * 32 + x)
    many_cells = [lambda x, y: many(x, y), lambda x, y: many(x + 16, y)]
    yield ("too-many-colours", ["--reduce", "1"],
           {"chara.lst": b"  0 r.bmp\r\n", "r.bmp": bmp24(32, 16, many)},
           {"PCHARA.BMP": bmp24(512, 16, cells(many_cells, 512, 16, (0, 0, 7))),
            "PPATTERN.PPT": ppt_file(1, [(0, 32, 16, 0, 0, NO_AXIS, [(0, 2, 144, 224)])])},
           0,
           "256色より多くの色が使われていたので減色できませんでした\n"
           "減色前の'PCHARA.BMP' を保存しました\n",
           done % ("PPATTERN.PPT", "PCHARA.BMP"))
    # A listed image that does not exist: nothing is written.
    yield ("missing-image", [],
           {"chara.lst": b"  0 p.bmp\r\n  3 nothere.bmp\r\n", "p.bmp": bmp24(32, 16, P_IMAGE)},
           {}, 1, 'No 3 に指定されているファイル\n"@DIR@nothere.bmp" は存在しません\n', "")


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "golden")
    root = sys.argv[1] if len(sys.argv) > 1 else root
    for name, args, inputs, expected, status, stderr, stdout in cases():
        folder = os.path.join(root, name)
        shutil.rmtree(folder, ignore_errors=True)
        list_name = [n for n in inputs if n.lower().endswith(".lst")][0]
        for file_name, data in inputs.items():
            write(os.path.join(folder, "input", file_name), data)
        for file_name, data in expected.items():
            write(os.path.join(folder, "expected", file_name), data)
        os.makedirs(os.path.join(folder, "expected"), exist_ok=True)
        write(os.path.join(folder, "args"), "".join(a + "\n" for a in args + [list_name]))
        write(os.path.join(folder, "status"), "%d\n" % status)
        write(os.path.join(folder, "stderr"), stderr)
        write(os.path.join(folder, "stdout"), stdout + "\n" if stdout else "")


if __name__ == "__main__":
    main()
