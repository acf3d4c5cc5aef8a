#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Rewrites an 8-bit RGBA PNG with every row unfiltered (filter type None) and its image data in
# stored, uncompressed deflate blocks: decoding it is copying. Usage: storepng.py IN OUT
import struct
import sys
import zlib


def chunks(data):
    pos = 8
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        yield data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length


def unfiltered_rows(raw, width, height, bpp=4):
    stride = width * bpp
    prev = bytearray(stride)
    rows = []
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(line))
        prev = line
    return rows


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


data = open(sys.argv[1], "rb").read()
header = None
idat = b""
for kind, body in chunks(data):
    if kind == b"IHDR":
        header = body
    elif kind == b"IDAT":
        idat += body
width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
if (depth, colour, interlace) != (8, 6, 0):
    sys.exit("storepng.py: expected an 8-bit RGBA PNG without interlacing")
rows = unfiltered_rows(zlib.decompress(idat), width, height)
image = zlib.compress(b"".join(b"\0" + row for row in rows), 0)
with open(sys.argv[2], "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", image) + chunk(b"IEND", b""))
