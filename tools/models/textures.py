"""Procedural textures, tileable, power-of-two sized so the renderer can build mipmaps.

Noise comes from an integer hash, not from random, so the pixels never depend on the Python
version. Colours are near white-balanced: a material's base colour factor tints them.
"""
import math

from .glb import png_bytes


def _hash(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def value_noise(u, v, cells, seed):
    """Smooth noise over the unit square that wraps at its edges; u, v from 0 to 1."""
    x, y = u * cells, v * cells
    x0, y0 = int(math.floor(x)), int(math.floor(y))
    fx, fy = x - x0, y - y0
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)

    def at(i, j):
        return _hash(i % cells, j % cells, seed)

    top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx
    bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx
    return top * (1 - fy) + bottom * fy


def fractal(u, v, seed, base=4, octaves=3):
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += amp * value_noise(u, v, base << o, seed + o)
        norm += amp
        amp *= 0.5
    return total / norm


def _mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def _image(size, shade):
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            c = shade((px + 0.5) / size, (py + 0.5) / size)
            row.append(tuple(max(0, min(255, int(round(ch * 255)))) for ch in c))
        rows.append(row)
    return png_bytes(size, size, rows)


def _speckled(low, high, seed, base=8, grain=0.0):
    def shade(u, v):
        t = fractal(u, v, seed, base)
        if grain:
            t = t * (1 - grain) + grain * _hash(int(u * 4096), int(v * 4096), seed + 99)
        return _mix(low, high, t)
    return shade


def _wood(u, v):
    # Planks across v, grain along u, a dark seam between planks.
    plank = int(v * 4)
    t = fractal(u * 0.25 + plank * 0.37, v, 11, base=4)
    grain = 0.5 + 0.5 * math.sin((v * 4 - plank) * 18 + t * 9)
    seam = 0.55 if (v * 4 - plank) < 0.06 else 1.0
    c = _mix((0.55, 0.38, 0.22), (0.78, 0.6, 0.4), 0.6 * grain + 0.4 * t)
    return tuple(ch * seam for ch in c)


def _brick(u, v):
    row = int(v * 8)
    shift = 0.5 if row % 2 else 0.0
    col_pos = (u * 4 + shift) % 1.0
    mortar = (v * 8 - row) < 0.1 or col_pos < 0.05
    t = fractal(u, v, 23, base=8)
    c = _mix((0.78, 0.64, 0.47), (0.9, 0.78, 0.6), t)
    return tuple(ch * 0.8 for ch in c) if mortar else c


def _metal(u, v):
    t = fractal(u, v * 0.1, 31, base=4)
    scratch = _hash(int(u * 64), int(v * 2), 37)
    return _mix((0.72, 0.74, 0.76), (0.9, 0.91, 0.92), 0.7 * t + 0.3 * scratch)


def _bark(u, v):
    t = fractal(u, v * 0.25, 41, base=8)
    ridge = 0.5 + 0.5 * math.sin(u * 2 * math.pi * 12 + t * 6)
    return _mix((0.45, 0.33, 0.24), (0.75, 0.6, 0.46), ridge * 0.7 + 0.3 * t)


def camo(palette, seed, blotch=4):
    """Blotches of the palette's colours in bands of one noise: woodland, desert, urban."""
    cuts = [(i + 1) / len(palette) for i in range(len(palette) - 1)]

    def shade(u, v):
        t = fractal(u, v, seed, base=blotch, octaves=3)
        t = min(0.999, max(0.0, (t - 0.5) * 2.2 + 0.5))
        i = sum(1 for c in cuts if t >= c)
        return palette[i]
    return shade


# The largest side a texture may have: as fine as a phone ever shows it. A phone's 3D view
# is drawn at most 1.5 device pixels to the page's pixel (about 1266x585 on its side, often
# less: it follows the frame time); a wall a metre away fills some 600 of those pixels
# across, and textures repeat at least once a metre; a gun in hand fills a third of the
# view. 256 texels a side covers both; more is only download and GPU memory. A maker may ask
# for less (most take 64 or 128), never more: texture_png refuses it.
PHONE_MAX_SIDE = 256

_CACHE = {}
MAKERS = {
    "sand": (128, _speckled((0.85, 0.76, 0.58), (0.98, 0.9, 0.74), 1, base=8, grain=0.3)),
    "snow": (128, _speckled((0.86, 0.9, 0.96), (1.0, 1.0, 1.0), 2, base=8, grain=0.15)),
    "rock": (64, _speckled((0.5, 0.5, 0.52), (0.8, 0.8, 0.8), 3, base=8, grain=0.25)),
    "concrete": (128, _speckled((0.68, 0.69, 0.7), (0.84, 0.85, 0.86), 8, base=4, grain=0.35)),
    "fabric": (64, _speckled((0.82, 0.82, 0.82), (1.0, 1.0, 1.0), 4, base=16, grain=0.5)),
    "canvas": (64, _speckled((0.8, 0.76, 0.68), (0.95, 0.92, 0.85), 5, base=8, grain=0.4)),
    "needles": (64, _speckled((0.55, 0.7, 0.55), (0.85, 1.0, 0.85), 6, base=16, grain=0.6)),
    "wood": (128, _wood),
    "brick": (128, _brick),
    "metal": (64, _metal),
    "bark": (64, _bark),
}


def texture_png(name, maker=None, size=None):
    """The PNG bytes of a named texture, made once per run."""
    if name not in _CACHE:
        if maker is None:
            size, maker = MAKERS[name]
        assert size & (size - 1) == 0 and 16 <= size <= PHONE_MAX_SIDE, \
            "texture %s: %d pixels a side; a power of two up to PHONE_MAX_SIDE (%d)" % (
                name, size, PHONE_MAX_SIDE)
        _CACHE[name] = _image(size, maker)
    return _CACHE[name]


def noise_grid(size, cells, seed):
    """value_noise at every pixel centre of a size x size picture, rows top first: the same
    numbers, made a row at a time (large pictures would take long one pixel at a time)."""
    lattice = [[_hash(i, j, seed) for i in range(cells)] for j in range(cells)]
    cols = []
    for px in range(size):
        x = (px + 0.5) / size * cells
        i0 = int(math.floor(x))
        f = x - i0
        cols.append((i0 % cells, (i0 + 1) % cells, f * f * (3 - 2 * f)))
    rows = []
    for y0, y1, fy in cols:
        top, bottom = lattice[y0], lattice[y1]
        row = []
        for x0, x1, fx in cols:
            t = top[x0] + (top[x1] - top[x0]) * fx
            b = bottom[x0] + (bottom[x1] - bottom[x0]) * fx
            row.append(t + (b - t) * fy)
        rows.append(row)
    return rows


def fractal_grid(size, seed, base=4, octaves=3, gain=0.5):
    """fractal() over a whole picture, octaves doubling from `base` cells."""
    total = [[0.0] * size for _ in range(size)]
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        grid = noise_grid(size, base << o, seed + o)
        for row, add_row in zip(total, grid):
            for i, v in enumerate(add_row):
                row[i] += amp * v
        norm += amp
        amp *= gain
    return [[v / norm for v in row] for row in total]


def grain_grid(size, seed):
    """White noise, one value a pixel: the finest grain a picture can hold."""
    return [[_hash(x, y, seed) for x in range(size)] for y in range(size)]


def picture_png(rows):
    """PNG bytes of rows of colours from 0 to 1 (three or four channels)."""
    size = len(rows)
    return png_bytes(size, size, [[tuple(max(0, min(255, int(round(c * 255)))) for c in px)
                                   for px in row] for row in rows])


def normal_png(height, strength):
    """A tangent-space normal texture of a height field that wraps (rows top first, 0 to 1):
    x along the picture's width, y up the picture, z out of the surface. A rise of 1 across
    one pixel tilts the surface by atan(strength)."""
    size = len(height)
    rows = []
    for y in range(size):
        up, down = height[(y - 1) % size], height[(y + 1) % size]
        row = []
        for x in range(size):
            dx = (height[y][(x + 1) % size] - height[y][(x - 1) % size]) * 0.5 * strength
            dy = (down[x] - up[x]) * 0.5 * strength  # rows run down the picture
            n = math.sqrt(dx * dx + dy * dy + 1.0)
            row.append((0.5 - 0.5 * dx / n, 0.5 + 0.5 * dy / n, 0.5 + 0.5 / n))
        rows.append(row)
    return picture_png(rows)
