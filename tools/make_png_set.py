#!/usr/bin/env python3
"""Writes tests/equivalence/<set>/: the same pictures as PNG and as BMP, and two list files
(png.lst, bmp.lst) naming them in the same order, so that both lists must build to the same
bytes. The BMP of a picture is what the PNG means to a build: pixels of alpha below 128 hold the
key colour (#FF00FF, the first entry's top-left pixel being transparent), 16-bit channels are
rounded to 8 bits, grey becomes blue = green = red.

  truecolour: RGBA, RGB, grey, 16-bit RGB and grey + alpha, interlaced RGB and RGBA, a 4-bit
              palette with transparency, 2-bit grey, RGB with a tRNS key colour
  palette:    8, 1, 2 and 4-bit palette files sharing one colour table (interlaced too), for
              the palette build as well

The PNG writer below is only a test-data writer (filters, Adam7, tRNS); run by hand, the output
is committed. Other scripts import png_file() and bmp_file() from here.
"""
import os
import struct
import zlib

KEY = (255, 0, 255)
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "equivalence")

ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2)]
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def pack_row(samples, bit_depth):
    """samples: flat list of ints of one row."""
    if bit_depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    if bit_depth == 8:
        return bytes(samples)
    out, acc, used = bytearray(), 0, 0
    for s in samples:
        acc = acc << bit_depth | s
        used += bit_depth
        if used == 8:
            out.append(acc)
            acc, used = 0, 0
    if used:
        out.append(acc << (8 - used))
    return bytes(out)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filter_rows(rows, bpp):
    """Each row with a filter byte; the filter type cycles so every one is exercised."""
    out, prior = b"", bytes(len(rows[0])) if rows else b""
    for n, row in enumerate(rows):
        kind = n % 5
        line = bytearray()
        for i, v in enumerate(row):
            a = row[i - bpp] if i >= bpp else 0
            b = prior[i]
            c = prior[i - bpp] if i >= bpp else 0
            predictor = [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]
            line.append((v - predictor) & 255)
        out += bytes([kind]) + bytes(line)
        prior = row
    return out


def png_file(width, height, color_type, bit_depth, pixel, palette=None, trns=None,
             interlace=False):
    """pixel(x, y) -> tuple of samples in the file's depth (an index for palette files)."""
    channels = CHANNELS[color_type]
    bpp = max(1, channels * bit_depth // 8)

    def rows_of(xs, ys):
        return [pack_row([s for x in xs for s in pixel(x, y)], bit_depth) for y in ys]

    if interlace:
        data = b""
        for x0, y0, dx, dy in ADAM7:
            xs, ys = range(x0, width, dx), range(y0, height, dy)
            if len(xs) and len(ys):
                data += filter_rows(rows_of(xs, ys), bpp)
    else:
        data = filter_rows(rows_of(range(width), range(height)), bpp)
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, color_type, 0, 0,
                                      1 if interlace else 0))
    if palette is not None:
        out += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    if trns is not None:
        out += chunk(b"tRNS", trns)
    # Two IDAT chunks: readers must join them.
    packed = zlib.compress(data, 9)
    half = len(packed) // 2
    out += chunk(b"IDAT", packed[:half]) + chunk(b"IDAT", packed[half:])
    return out + chunk(b"IEND", b"")


def bmp_file(width, height, pixel=None, table=None, index=None):
    """24 bits from pixel(x, y) -> (r, g, b), or 8 bits from index(x, y) with table [(r, g, b)]."""
    if table is None:
        stride = (width * 3 + 3) & ~3
        data = b"".join(b"".join(bytes(reversed(pixel(x, y))) for x in range(width)).ljust(
            stride, b"\0") for y in reversed(range(height)))
        colours, bits = b"", 24
    else:
        stride = (width + 3) & ~3
        data = b"".join(bytes(index(x, y) for x in range(width)).ljust(stride, b"\0")
                        for y in reversed(range(height)))
        colours = b"".join(bytes((b, g, r, 0)) for r, g, b in table).ljust(1024, b"\0")
        bits = 8
    offset = 54 + len(colours)
    return (b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset)
            + struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(data), 0, 0, 0, 0)
            + colours + data)


def to8(v16):
    return (v16 * 255 + 32767) // 65535


def scale(v, bits):
    most = (1 << bits) - 1
    return (v * 255 + most // 2) // most


# A few colours, so the reductions to 256 colours succeed and every cell repeats a little.
COLOURS = [(200, 30, 30), (30, 160, 40), (20, 40, 220), (240, 200, 10), (90, 90, 90),
           (10, 200, 200), (250, 250, 250), (120, 60, 0)]


def blocks(x, y, size=5):
    return COLOURS[(x // size + 2 * (y // size)) % len(COLOURS)]


# The shared colour table of the palette pictures: entry 0 and 5 fully transparent, 6 mostly
# transparent (alpha 100) and 7 mostly opaque (alpha 200).
PALETTE = [(0, 0, 0)] + COLOURS[:4] + [(9, 9, 9), (77, 77, 77)] + COLOURS[4:] + \
    [(i * 16, 255 - i * 16, 128) for i in range(5)]
PALETTE_ALPHA = [0, 255, 255, 255, 255, 0, 100, 200]
TRANSPARENT = {i for i, a in enumerate(PALETTE_ALPHA) if a < 128}


def palette_bmp_index(index):
    """Transparent entries all mean the key index (0), as the build makes them."""
    return lambda x, y: 0 if index(x, y) in TRANSPARENT else index(x, y)


BMP_TABLE = [KEY] + PALETTE[1:]


class TPicture:
    def __init__(self, name, width, height, png, bmp):
        self.name, self.width, self.height, self.png, self.bmp = name, width, height, png, bmp


def truecolour_pictures():
    # RGBA: transparent corner and border, semi-transparent pixels both sides of 128.
    def rgba(x, y):
        if x < 3 or y < 2:
            return (0, 0, 0, 0)
        r, g, b = blocks(x, y)
        alpha = 64 if (x + y) % 7 == 0 else 200 if (x + y) % 5 == 0 else 255
        return (r, g, b, alpha)

    def rgba_bmp(x, y):
        p = rgba(x, y)
        return p[:3] if p[3] >= 128 else KEY

    yield TPicture("rgba", 40, 36, png_file(40, 36, 6, 8, rgba), bmp_file(40, 36, rgba_bmp))
    yield TPicture("rgb", 24, 20, png_file(24, 20, 2, 8, lambda x, y: blocks(x + 1, y, 4)),
                   bmp_file(24, 20, lambda x, y: blocks(x + 1, y, 4)))
    grey = lambda x, y: ((x // 4 * 40 + y // 6 * 20) % 250,)
    yield TPicture("grey", 30, 17, png_file(30, 17, 0, 8, grey),
                   bmp_file(30, 17, lambda x, y: grey(x, y) * 3))
    # 16-bit channels: values off the multiples of 257 test the rounding.
    rgb16 = lambda x, y: tuple(c * 257 + ((x * 37 + y * 11 + k * 5) % 200) - 100 if c else
                               (x * 13) % 90 for k, c in enumerate(blocks(x, y, 3)))
    yield TPicture("rgb16", 20, 20, png_file(20, 20, 2, 16, rgb16),
                   bmp_file(20, 20, lambda x, y: tuple(to8(v) for v in rgb16(x, y))))

    def grey_alpha16(x, y):
        return ((x * 3000 + y * 700) % 65536, 0 if x == y else 40000 if x > y else 65535)

    def grey_alpha16_bmp(x, y):
        v, a = grey_alpha16(x, y)
        return (to8(v),) * 3 if to8(a) >= 128 else KEY

    yield TPicture("greyalpha16", 22, 19, png_file(22, 19, 4, 16, grey_alpha16),
                   bmp_file(22, 19, grey_alpha16_bmp))
    yield TPicture("interlaced", 33, 21,
                   png_file(33, 21, 2, 8, lambda x, y: blocks(x, y, 3), interlace=True),
                   bmp_file(33, 21, lambda x, y: blocks(x, y, 3)))

    def rgba16(x, y):
        r, g, b = blocks(x, y, 4)
        return (r * 257, g * 257, b * 257, 0 if (x * y) % 9 == 1 else 65535)

    yield TPicture("rgba16i", 26, 30, png_file(26, 30, 6, 16, rgba16, interlace=True),
                   bmp_file(26, 30, lambda x, y: KEY if (x * y) % 9 == 1 else blocks(x, y, 4)))
    index4 = lambda x, y: (x // 3 + y // 2) % 12
    yield TPicture("palette4", 18, 18,
                   png_file(18, 18, 3, 4, lambda x, y: (index4(x, y),), PALETTE[:12],
                            bytes(PALETTE_ALPHA)),
                   bmp_file(18, 18, table=BMP_TABLE[:12], index=palette_bmp_index(index4)))
    grey2 = lambda x, y: ((x + y) % 4,)
    yield TPicture("grey2", 16, 9, png_file(16, 9, 0, 2, grey2),
                   bmp_file(16, 9, lambda x, y: (scale(grey2(x, y)[0], 2),) * 3))
    keyed = lambda x, y: (9, 8, 7) if (x + 2 * y) % 6 == 0 else blocks(x, y, 6)
    yield TPicture("rgbkey", 28, 14,
                   png_file(28, 14, 2, 8, keyed, trns=struct.pack(">HHH", 9, 8, 7)),
                   bmp_file(28, 14, lambda x, y: KEY if (x + 2 * y) % 6 == 0 else keyed(x, y)))


def palette_pictures():
    alpha = bytes(PALETTE_ALPHA)

    def picture(name, width, height, bits, index, interlace=False):
        entries = min(len(PALETTE), 1 << bits)
        png = png_file(width, height, 3, bits, lambda x, y: (index(x, y),), PALETTE[:entries],
                       alpha[:entries], interlace)
        bmp = bmp_file(width, height, table=BMP_TABLE[:entries], index=palette_bmp_index(index))
        return TPicture(name, width, height, png, bmp)

    yield picture("index8", 40, 30, 8,
                  lambda x, y: 0 if x < 2 or y < 3 else (x // 4 + y // 3) % len(PALETTE))
    yield picture("index1", 19, 16, 1, lambda x, y: (x // 3 + y // 4) % 2)
    yield picture("index2i", 23, 18, 2, lambda x, y: (x // 2 + y) % 4, interlace=True)
    yield picture("index4", 30, 25, 4, lambda x, y: (x * y // 5) % 16)
    yield picture("index8i", 64, 48, 8, lambda x, y: (x // 5 * 3 + y // 4) % len(PALETTE),
                  interlace=True)


def write_set(name, pictures):
    folder = os.path.join(OUT, name)
    os.makedirs(folder, exist_ok=True)
    lines = {"png": [], "bmp": []}
    for n, p in enumerate(pictures):
        # Offsets on some entries, so the pattern files record them too.
        fields = f"{n * 3}:{-n}" if n % 3 == 1 else ""
        for kind, data in (("png", p.png), ("bmp", p.bmp)):
            with open(os.path.join(folder, f"{p.name}.{kind}"), "wb") as f:
                f.write(data)
            lines[kind].append(f"{n:>5}{':' + fields if fields else ''} {p.name}.{kind}\r\n")
    for kind, text in lines.items():
        with open(os.path.join(folder, f"{kind}.lst"), "w", newline="") as f:
            f.write("".join(text))


def main():
    write_set("truecolour", list(truecolour_pictures()))
    write_set("palette", list(palette_pictures()))


if __name__ == "__main__":
    main()
