#!/usr/bin/env python3
"""Writes the small seed files of the fuzz corpora (run once; the results are committed)."""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def bmp(width, height, bits, pixels, palette=b"", compression=0, header=40, masks=b"", used=0):
    if header == 12:
        info = struct.pack("<IHHHH", 12, width, height, 1, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", header, width, height, 1, bits, compression,
                           len(pixels), 2835, 2835, used, 0)
        if header > 40:
            info += masks.ljust(header - 40, b"\0")[: header - 40]
            masks = b""
    offset = 14 + len(info) + len(masks) + len(palette)
    head = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    return head + info + masks + palette + pixels


def gray_palette(n):
    return b"".join(bytes((i * 255 // max(n - 1, 1),) * 3 + (0,)) for i in range(n))


def rows(width, height, bytes_per_pixel, value):
    stride = (width * bytes_per_pixel + 3) // 4 * 4
    out = b""
    for y in range(height):
        row = bytes(value(x, y, c) for x in range(width) for c in range(bytes_per_pixel))
        out += row.ljust(stride, b"\0")
    return out


def dib_seeds():
    yield "rgb24_5x3.bmp", bmp(5, 3, 24, rows(5, 3, 3, lambda x, y, c: (x * 40 + y * 7 + c) & 255))
    yield "pal8_4x4.bmp", bmp(4, 4, 8, rows(4, 4, 1, lambda x, y, c: x + 4 * y), gray_palette(16),
                              used=16)
    rle8 = bytes([3, 1, 0, 0, 0, 3, 2, 3, 4, 0, 0, 2, 1, 0, 1, 5, 0, 1])
    yield "rle8_4x3.bmp", bmp(4, 3, 8, rle8, gray_palette(8), compression=1, used=8)
    rle4 = bytes([5, 0x12, 0, 0, 0, 4, 0x34, 0x56, 0, 0, 0, 1])
    yield "rle4_5x2.bmp", bmp(5, 2, 4, rle4, gray_palette(16), compression=2)
    masks = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    yield "bf16_3x2.bmp", bmp(3, 2, 16, rows(3, 2, 2, lambda x, y, c: (x * 91 + c * 13) & 255),
                              compression=3, masks=masks)
    yield "core1_9x2.bmp", bmp(9, 2, 1, bytes([0xA5, 0x80, 0, 0, 0x5A, 0x00, 0, 0]),
                               b"\0\0\0\xff\xff\xff", header=12)
    top = bmp(2, 2, 32, rows(2, 2, 4, lambda x, y, c: (x + y * 2) * 60 + c), header=108,
              masks=struct.pack("<IIII", 0xFF0000, 0xFF00, 0xFF, 0))
    yield "v4_32_topdown.bmp", top[:22] + struct.pack("<i", -2) + top[26:]


def listfile_seeds():
    yield "sample.lst", (b"  1 walk01.bmp\r\n  2:-4 walk02.bmp\r\n  3::12 walk03.bmp\r\n"
                         b"  4:5:-3:40 chara\\walk04.bmp\r\n")
    yield "wide.lst", b"1000:$10:0x7FFF:-2147483648 /img/A.Bmp\n\n  7 \\img\\a b.bmp\r"
    yield "sjis.lst", b"  5:0:0 " + "キャラ\\歩き０１.bmp".encode("cp932") + b"\r\n"
    yield "bad-axis.lst", b"5:1:2:3:4 a.bmp\r\n"


def cp932_seeds():
    yield "ascii.txt", b"walk01.bmp\r\n"
    yield "kana.txt", "ｱｲｳ 漢字 ～ ∥ ①".encode("cp932")
    yield "nec-ibm.txt", bytes([0x87, 0x40, 0xED, 0x40, 0xFA, 0x40, 0x81, 0x60])
    yield "cut.txt", bytes([0x82])


def build_seeds():
    # Flags (bit 0: the fuzzed image first), X and Y offset in steps of 4, then the image.
    pal = b"".join(bytes((i * 30 & 255, 255 - i * 30 & 255, i * 17 & 255, 0)) for i in range(8))
    yield "first-rgb24.bin", bytes([1, 0, 0]) + bmp(
        20, 18, 24, rows(20, 18, 3, lambda x, y, c: 0 if x < 4 else (x // 5 * 50 + y // 6 * 9 + c) & 255))
    yield "second-pal8-offset.bin", bytes([0, 0xFC, 3]) + bmp(
        33, 17, 8, rows(33, 17, 1, lambda x, y, c: (x // 3 + y) % 8), pal, used=8)
    rle8 = bytes([20, 1, 0, 0, 5, 2, 5, 3, 0, 0, 0, 2, 3, 4, 10, 6, 0, 1])
    yield "first-rle8.bin", bytes([1, 0x10, 0xF0]) + bmp(20, 16, 8, rle8, pal, compression=1, used=8)
    yield "second-truncated.bin", bytes([0, 0, 0]) + bmp(4, 4, 24, rows(4, 4, 3, lambda x, y, c: 9))[:70]


def pattern_seeds():
    # The pattern files of the golden build cases, as the program writes them.
    golden = os.path.join(HERE, "..", "tests", "golden")
    for case in sorted(os.listdir(golden)):
        expected = os.path.join(golden, case, "expected")
        if not os.path.isdir(expected):
            continue
        for name in sorted(os.listdir(expected)):
            if name.upper().endswith((".PAT", ".PPT")):
                with open(os.path.join(expected, name), "rb") as f:
                    yield "golden-%s-%s" % (case, name), f.read()


def png_seeds():
    """One file of each colour type and depth the reader handles, and a few damaged ones."""
    sys.path.insert(0, os.path.join(HERE, "..", "tools"))
    from make_png_set import chunk, png_file

    ramp = lambda bits: lambda x, y: ((x + 2 * y) % (1 << bits),)
    yield "grey1_9x3.png", png_file(9, 3, 0, 1, ramp(1))
    yield "grey4_5x4_interlaced.png", png_file(5, 4, 0, 4, ramp(4), interlace=True)
    yield "grey16_3x3_trns.png", png_file(3, 3, 0, 16, lambda x, y: (x * 30000,),
                                          trns=struct.pack(">H", 30000))
    yield "rgb8_4x3.png", png_file(4, 3, 2, 8, lambda x, y: (x * 60, y * 80, 7))
    yield "rgb16_3x2_interlaced.png", png_file(3, 2, 2, 16, lambda x, y: (x * 9000, 65535, y),
                                               interlace=True)
    yield "rgb8_3x3_trns.png", png_file(3, 3, 2, 8, lambda x, y: (x, y, 0),
                                        trns=struct.pack(">HHH", 1, 1, 0))
    yield "greyalpha8_4x2.png", png_file(4, 2, 4, 8, lambda x, y: (x * 50, y * 200 + 20))
    yield "rgba8_9x9_interlaced.png", png_file(9, 9, 6, 8, lambda x, y: (x * 20, y * 20, 90, x * y * 3),
                                               interlace=True)
    yield "rgba16_2x2.png", png_file(2, 2, 6, 16, lambda x, y: (x * 65535, 1, 2, y * 40000))
    palette = [(i * 40, 255 - i * 40, i * 7) for i in range(6)]
    yield "pal2_6x3_trns.png", png_file(6, 3, 3, 2, lambda x, y: ((x + y) % 4,), palette[:4],
                                        bytes([0, 100]))
    yield "pal8_5x5.png", png_file(5, 5, 3, 8, lambda x, y: ((x * y) % 6,), palette,
                                   bytes([255, 0, 128]), interlace=True)
    whole = png_file(4, 4, 2, 8, lambda x, y: (x, y, x ^ y))
    yield "cut_in_idat.png", whole[:len(whole) - 30]
    yield "bad_crc.png", whole[:40] + bytes([whole[40] ^ 1]) + whole[41:]
    yield "no_iend.png", whole[:-12]
    # A few bytes that claim 2^20 x 2^20 pixels, and an IHDR of width 0.
    head = b"\x89PNG\r\n\x1a\n"
    yield "huge.png", head + chunk(b"IHDR", struct.pack(">IIBBBBB", 1 << 20, 1 << 20, 8, 2, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(b"\0" * 64)) + chunk(b"IEND", b"")
    yield "zero_width.png", head + chunk(b"IHDR", struct.pack(">IIBBBBB", 0, 4, 8, 0, 0, 0, 0))
    # 1 x (2^25 + 1) pixels, within the pixel limit, in fewer bytes than could ever hold them.
    yield "tall_claim.png", head + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, (1 << 25) + 1, 8, 2,
                                                              0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(b"\0\1\2\3" * 8)) + chunk(b"IEND", b"")
    # Text and suggested-palette chunks that declare 0x7FFFFFF0 bytes in a file of 141: refused
    # before libpng allocates what they claim.
    for kind in (b"tEXt", b"zTXt", b"iTXt", b"sPLT"):
        lying = whole[:33] + struct.pack(">I", 0x7FFFFFF0) + kind
        yield kind.decode() + "_claims_2gb.png", lying + b"k\0" + b"x" * (141 - len(lying) - 2)
    # Palette index past the end of a two-entry table.
    yield "pal_index_past_end.png", png_file(3, 1, 3, 8, lambda x, y: (x * 100,), palette[:2])


def write(folder, seeds):
    os.makedirs(os.path.join(HERE, "corpus", folder), exist_ok=True)
    for name, data in seeds:
        with open(os.path.join(HERE, "corpus", folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    write("dib", dib_seeds())
    write("listfile", listfile_seeds())
    write("cp932", cp932_seeds())
    write("build", build_seeds())
    write("pattern", pattern_seeds())
    write("png", png_seeds())
