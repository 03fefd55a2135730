#!/usr/bin/env python3
"""Writes the PNG pictures of the pictures example (run it in this folder):

landscape.png  300 x 120  sky, sun and hills; larger than its frame, so it scrolls
mask.png        16 x 16   a soft dot in the red bytes; repeats as an alpha mask
sprite.png      64 x 64   a green diamond on magenta, the key colour
button.png     160 x 64   a shaped button: faces of states 0, 1, 2 and their masks
cell1.png, cell2.png, cell3.png  20 x 20  discs on white, the matrix cells"""
import math
import struct
import zlib


def write_png(name, width, height, pixel):
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(name, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
                + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def landscape(x, y):
    if (x - 220) ** 2 + (y - 30) ** 2 < 18 ** 2:
        return (255, 214, 64)
    hill = 80 + 14 * math.sin(x / 23.0) + 6 * math.sin(x / 7.0)
    if y > hill:
        return mix((76, 150, 60), (34, 90, 30), (y - hill) / 60.0)
    return mix((96, 160, 230), (200, 226, 250), y / 100.0)


def mask(x, y):
    d = math.hypot(x - 7.5, y - 7.5)
    red = 255 if d < 5 else 0 if d > 7 else int(255 * (7 - d) / 2)
    return (red, 0, 0)


def sprite(x, y):
    d = abs(x - 32) + abs(y - 32)
    if d < 24:
        return (40, 170, 80)
    if d < 28:
        return (20, 80, 40)
    return (255, 0, 255)


FACES = [(58, 123, 213), (90, 155, 245), (42, 91, 165)]


def pill_mask(x, y):
    # A rounded bar of 80 x 32 with a one-pixel soft edge.
    cx = min(max(x, 16), 63)
    d = math.hypot(x - cx, y - 15.5) if x < 16 or x > 63 else abs(y - 15.5)
    return 255 if d < 14.5 else 128 if d < 15.5 else 0


def button(x, y):
    fx, fy = x % 80, y % 32
    if x >= 80 and y >= 32:
        m = pill_mask(fx, fy)
        return (m, m, m)
    face = FACES[0 if y < 32 and x < 80 else 1 if y < 32 else 2]
    # A lighter top half gives the face some depth.
    return mix(face, (255, 255, 255), 0.25) if fy < 12 else face


def disc(colour):
    def pixel(x, y):
        return colour if math.hypot(x - 9.5, y - 9.5) < 8 else (255, 255, 255)
    return pixel


write_png("landscape.png", 300, 120, landscape)
write_png("mask.png", 16, 16, mask)
write_png("sprite.png", 64, 64, sprite)
write_png("button.png", 160, 64, button)
write_png("cell1.png", 20, 20, disc((208, 48, 48)))
write_png("cell2.png", 20, 20, disc((150, 150, 150)))
write_png("cell3.png", 20, 20, disc((230, 180, 30)))
