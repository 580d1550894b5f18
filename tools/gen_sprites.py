#!/usr/bin/env python3
"""Writes the interface's pictures as small PNG files under data/sprites/.

Each is white on a clear ground, so that an Image's colour tints it: the hit markers over the
crosshair, the round touch controls and the player's mark on the minimap. The same bytes come
out of every run:  python3 tools/gen_sprites.py
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITES = os.path.join(HERE, "..", "data", "sprites")
SIZE = 128
SAMPLES = 4  # per side of a pixel, for smooth edges


def png(name, coverage):
    """coverage(x, y) for x and y from -1 to 1 (y down) gives alpha from 0 to 1."""
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # no filter
        for px in range(SIZE):
            total = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = ((px + (sx + 0.5) / SAMPLES) / SIZE) * 2 - 1
                    y = ((py + (sy + 0.5) / SAMPLES) / SIZE) * 2 - 1
                    total += coverage(x, y)
            a = round(255 * min(1.0, max(0.0, total / SAMPLES ** 2)))
            row += bytes([255, 255, 255, a])
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))
    with open(os.path.join(SPRITES, name + ".png"), "wb") as f:
        f.write(data)


def on_segment(x, y, ax, ay, bx, by, half_width):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) <= half_width


def cross(width, reach=0.85, gap=0.25):
    """Four strokes pointing at the centre, clear of it: the look of a hit."""
    def f(x, y):
        for sx in (-1, 1):
            for sy in (-1, 1):
                if on_segment(x, y, sx * gap, sy * gap, sx * reach, sy * reach, width):
                    return 1.0
        return 0.0
    return f


def ring(outer, inner):
    return lambda x, y: 1.0 if inner <= math.hypot(x, y) <= outer else 0.0


def either(*fs):
    return lambda x, y: max(f(x, y) for f in fs)


def disc(radius):
    return lambda x, y: 1.0 if math.hypot(x, y) <= radius else 0.0


def touch_button(x, y):
    """A round control: a see-through face inside a firmer rim."""
    r = math.hypot(x, y)
    if r > 0.96:
        return 0.0
    return 1.0 if r > 0.84 else 0.6


def main():
    os.makedirs(SPRITES, exist_ok=True)
    png("marker_body", cross(0.07))
    png("marker_head", either(cross(0.11), ring(0.98, 0.86)))
    png("touch", touch_button)
    png("minimap_player", either(disc(0.55), ring(0.95, 0.75)))


if __name__ == "__main__":
    main()
