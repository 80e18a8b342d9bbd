#!/usr/bin/env python3
"""Fails unless two screenshots (8-bit RGB or RGBA PNGs of one size) show the
same picture: at most MAX pixels may differ, which lets the text renderer's
glyph cache shift an edge here and there but not a changed word or number.
    same_picture.py A.png B.png [MAX]
"""
import struct
import sys
import zlib


def load(path):
    data = open(path, "rb").read()
    at, idat = 8, b""
    while at < len(data):
        n, = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + n]
        at += 12 + n
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                sys.exit("%s: not an 8-bit RGB(A) PNG" % path)
        elif kind == b"IDAT":
            idat += body
    raw, bpp = zlib.decompress(idat), {2: 3, 6: 4}[colour]
    stride, rows, prev, k = width * bpp, [], bytearray(width * bpp), 0
    for _ in range(height):
        kind, line = raw[k], bytearray(raw[k + 1:k + 1 + stride])
        k += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + ((a + b) >> 1)) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows


def main():
    first, second = load(sys.argv[1]), load(sys.argv[2])
    limit = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    if first[:3] != second[:3]:
        sys.exit("the pictures differ in size")
    bpp, differ = first[2], 0
    for a, b in zip(first[3], second[3]):
        if a != b:
            differ += sum(a[x:x + bpp] != b[x:x + bpp] for x in range(0, len(a), bpp))
    print("%d pixels differ (at most %d allowed)" % (differ, limit))
    sys.exit(1 if differ > limit else 0)


if __name__ == "__main__":
    main()
