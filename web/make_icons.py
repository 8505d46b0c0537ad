#!/usr/bin/python3
"""Draws the page's icons: web/make_icons.py OUT-DIR writes icon-192.png and icon-512.png.

A yellow ink drop over a cart on the theme colour, drawn in code so the build needs no image tool.
"""
import math
import pathlib
import struct
import sys
import zlib

BACK = (0x1D, 0x2B, 0x53)
INK = (0xFF, 0xCC, 0x33)
CART = (0xF4, 0xF1, 0xE8)
WHEEL = (0x0B, 0x14, 0x33)


def colour(x, y):
    """The icon at (x, y) in 0..1, y down."""
    # The drop: a circle with a point on top.
    cx, cy, r = 0.5, 0.42, 0.2
    d = math.hypot(x - cx, y - cy)
    if d < r:
        return INK
    top = cy - 2.0 * r
    if top < y < cy and abs(x - cx) < r * ((y - top) / (cy - top)) ** 1.8:
        return INK
    # The cart's body and its two wheels.
    if 0.22 < x < 0.78 and 0.66 < y < 0.76:
        return CART
    for wx in (0.33, 0.67):
        if math.hypot(x - wx, y - 0.8) < 0.065:
            return WHEEL
    return BACK


def png(size):
    rows = []
    n = 3  # samples per axis, for smooth edges
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0, 0, 0]
            for sy in range(n):
                for sx in range(n):
                    c = colour((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size)
                    for i in range(3):
                        acc[i] += c[i]
            row += bytes(a // (n * n) for a in acc)
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for size in (192, 512):
        (out / f"icon-{size}.png").write_bytes(png(size))


if __name__ == "__main__":
    main()
