#!/usr/bin/env python3
"""Writes packaging/windows/vexa-zedudad-ivuve.ico from the program's PNG icons: one icon file
with the 48, 64, 128 and 256 pixel pictures stored as PNG, as Windows Vista and later read them.
Usage: tools/make_ico.py   (run from anywhere; rewrites the .ico)"""
import pathlib
import struct

root = pathlib.Path(__file__).resolve().parent.parent
sizes = [48, 64, 128, 256]
pictures = [(root / f"packaging/icons/vexa-zedudad-ivuve-{s}.png").read_bytes() for s in sizes]

header = struct.pack("<HHH", 0, 1, len(sizes))
offset = len(header) + 16 * len(sizes)
entries = b""
for size, data in zip(sizes, pictures):
    # Width and height 0 mean 256; no palette; one plane, 32 bits a pixel.
    entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
(root / "packaging/windows/vexa-zedudad-ivuve.ico").write_bytes(header + entries + b"".join(pictures))
