#!/usr/bin/env python3
"""Writes picture.emf, the enhanced metafile of the metafile example, and
prints the base64 placeable header that project.json carries with it.

The picture is 200 x 150 logical units on a reference device of one pixel
per millimetre: a sky, a sun, hills drawn as a Bezier path, a house with a
wide-pen roof, a checkered bitmap as its window and a caption."""
import base64
import struct
from pathlib import Path

WIDTH, HEIGHT = 200, 150


def rgb(r, g, b):
    return r | (g << 8) | (b << 16)


class Emf:
    def __init__(self):
        self.records = []

    def add(self, kind, body=b""):
        body += b"\0" * (-len(body) % 4)
        self.records.append(struct.pack("<II", kind, len(body) + 8) + body)

    def words(self, kind, *values):
        self.add(kind, b"".join(struct.pack("<i" if v < 0 else "<I", v) for v in values))

    def finish(self):
        self.words(14, 0, 16, 20)  # end of file
        header_body = struct.pack("<4i4iIIIIHHIIIiiii", 0, 0, WIDTH - 1, HEIGHT - 1, 0, 0, WIDTH * 100,
                                  HEIGHT * 100, 0x464D4520, 0x10000, 0, 0, 16, 0, 0, 0, 0,
                                  1000, 1000, 1000, 1000)
        header = struct.pack("<II", 1, len(header_body) + 8) + header_body
        data = header + b"".join(self.records)
        count = len(self.records) + 1
        return data[:48] + struct.pack("<II", len(data), count) + data[56:]


def pen(e, handle, width, colour):
    e.words(38, handle, 0, width, 0, colour)  # CreatePen
    e.words(37, handle)  # SelectObject


def brush(e, handle, colour, style=0, hatch=0):
    e.words(39, handle, style, colour, hatch)  # CreateBrushIndirect
    e.words(37, handle)


def points(pts):
    return [c for p in pts for c in p]


def main():
    e = Emf()
    e.words(37, 0x80000008)  # the null pen
    brush(e, 1, rgb(135, 200, 250))
    e.words(43, 0, 0, WIDTH + 1, 101)  # Rectangle: the sky
    brush(e, 2, rgb(90, 170, 80))
    e.words(43, 0, 100, WIDTH + 1, HEIGHT + 1)  # the grass
    pen(e, 3, 0, rgb(230, 150, 0))
    brush(e, 4, rgb(255, 210, 40))
    e.words(42, 150, 12, 185, 47)  # Ellipse: the sun
    # Hills: a path of Bezier curves, filled.
    e.words(37, 0x80000008)
    brush(e, 5, rgb(60, 140, 70))
    e.words(59)  # BeginPath
    e.words(27, 0, 110)  # MoveToEx
    hills = [(40, 60), (80, 60), (110, 105), (140, 70), (170, 70), (200, 100)]
    e.words(5, 0, 0, 0, 0, len(hills), *points(hills))  # PolyBezierTo
    e.words(54, 200, 110)  # LineTo
    e.words(61)  # CloseFigure
    e.words(60)  # EndPath
    e.words(62, 0, 0, 0, 0)  # FillPath
    # The house: walls, a wide-pen roof, a door.
    pen(e, 6, 0, rgb(60, 40, 30))
    brush(e, 7, rgb(240, 230, 210))
    e.words(43, 30, 85, 91, 131)
    pen(e, 8, 4, rgb(170, 40, 30))
    roof = [(25, 87), (60, 60), (96, 87)]
    e.words(4, 0, 0, 0, 0, len(roof), *points(roof))  # Polyline
    e.words(37, 6)
    brush(e, 9, rgb(120, 70, 40))
    e.words(44, 65, 105, 81, 131, 8, 8)  # RoundRect: the door
    e.words(40, 8)  # DeleteObject
    # The window: a 4 x 4 checkered bitmap with a two-colour palette.
    rows = [bytes([(x + y) % 2 for x in range(4)]) for y in range(4)]
    bits = b"".join(rows)  # 4 bytes a row: already whole words
    bmi = struct.pack("<IiiHHIIiiII", 40, 4, 4, 1, 8, 0, len(bits), 0, 0, 2, 0)
    palette = struct.pack("<II", 0x00F0D080, 0x00FFFFFF)
    fixed = struct.pack("<4iiiiiiiIIIIIIii", 0, 0, 0, 0, 38, 95, 0, 0, 4, 4, 80, len(bmi) + len(palette),
                        80 + len(bmi) + len(palette), len(bits), 0, 0x00CC0020, 16, 16)
    e.add(81, fixed + bmi + palette + bits)  # StretchDIBits
    # The caption.
    face = "Arial".encode("utf-16-le").ljust(64, b"\0")
    e.add(82, struct.pack("<Iiiiii8B", 10, -14, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0) + face)
    e.words(37, 10)
    e.words(24, rgb(20, 40, 90))  # SetTextColor
    e.words(18, 1)  # SetBkMode: transparent
    e.words(22, 6)  # SetTextAlign: centre
    text = "Metafile".encode("utf-16-le")
    e.add(84, struct.pack("<4iIff", 0, 0, 0, 0, 1, 0, 0) +
          struct.pack("<iiIII4iI", 100, 134, len(text) // 2, 76, 0, 0, 0, 0, 0, 0) + text)
    data = e.finish()
    Path(__file__).with_name("picture.emf").write_bytes(data)

    # The placeable header stored in front of the metafile: key, handle,
    # bounds, units per inch, reserved, checksum of the words before it.
    head = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, WIDTH, HEIGHT, 1440, 0)
    checksum = 0
    for (word,) in struct.iter_unpack("<H", head):
        checksum ^= word
    print(base64.b64encode(head + struct.pack("<H", checksum) + b"\0\0").decode())


if __name__ == "__main__":
    main()
