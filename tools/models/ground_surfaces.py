"""The battlefields' ground at two scales: the fine grain a player sees at their feet, repeating
every few metres over each tile, and large patches laid over the whole battlefield by where a
point lies (a material's patch texture: a factor about one, stored about a half), so that the
ground does not repeat tile by tile and distance reads by the patches going by.

Sand has wind ripples, grains and the odd pebble, over patches of darker packed ground, paler
blown sand and gravel; snow has wind-cut ridges and glints, over blue hollows, fresh white drifts
and trodden grey.
"""
import math

from .textures import _hash, fractal_grid, grain_grid, noise_grid, picture_png

FINE, PATCHES = 256, 256  # pixels a side
FINE_METRES, PATCH_METRES = 4.0, 96.0  # metres each covers once


def _mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def _pebbles(size, seed, cells, share):
    """Small round stones: in `share` of the cells of a lattice, a disc of a pixel or two."""
    out = [[0.0] * size for _ in range(size)]
    step = size // cells
    for cy in range(cells):
        for cx in range(cells):
            if _hash(cx, cy, seed) > share:
                continue
            r = 0.8 + 1.4 * _hash(cx, cy, seed + 1)
            x0 = cx * step + _hash(cx, cy, seed + 2) * step
            y0 = cy * step + _hash(cx, cy, seed + 3) * step
            tone = 1.0 if _hash(cx, cy, seed + 4) > 0.4 else -1.0
            for y in range(int(y0 - r) - 1, int(y0 + r) + 2):
                for x in range(int(x0 - r) - 1, int(x0 + r) + 2):
                    d = math.hypot(x + 0.5 - x0, y + 0.5 - y0)
                    if d < r:
                        out[y % size][x % size] = tone * min(1.0, r - d)
    return out


def sand_fine():
    warp = fractal_grid(FINE, 401, base=4, octaves=2)
    grains = fractal_grid(FINE, 402, base=64, octaves=2)
    speck = grain_grid(FINE, 403)
    stones = _pebbles(FINE, 404, 32, 0.08)
    low, high = (0.8, 0.69, 0.5), (0.97, 0.87, 0.68)
    rows = []
    for y in range(FINE):
        row = []
        for x in range(FINE):
            # ripples across the wind: a slow rise to the crest, a short steep fall behind it
            phase = (y / FINE * 28 + 2.5 * warp[y][x]) % 1.0
            ripple = phase / 0.75 if phase < 0.75 else (1 - phase) / 0.25
            t = 0.45 + 0.22 * ripple + 0.25 * (grains[y][x] - 0.5) + 0.12 * (speck[y][x] - 0.5)
            c = _mix(low, high, t)
            p = stones[y][x]
            if p:
                stone = (0.56, 0.5, 0.43) if p < 0 else (0.9, 0.86, 0.78)
                c = _mix(c, stone, abs(p))
            row.append(c)
        rows.append(row)
    return picture_png(rows)


def _patches(seed, light, first, second):
    """A patch texture: brightness that swells and falls over tens of metres (`light`: its
    least and its range), and two kinds of ground laid over it where their own noise rises
    past a threshold, each (colour, threshold)."""
    big = fractal_grid(PATCHES, seed, base=3, octaves=4)
    one = fractal_grid(PATCHES, seed + 1, base=4, octaves=3)
    two = fractal_grid(PATCHES, seed + 2, base=4, octaves=4)
    rows = []
    for y in range(PATCHES):
        row = []
        for x in range(PATCHES):
            f = light[0] + light[1] * big[y][x]
            c = (f, f, f)
            for (colour, cut), noise in ((first, one), (second, two)):
                c = _mix(c, colour, max(0.0, min(1.0, (noise[y][x] - cut) * 3.25)))
            row.append(tuple(min(1.0, v) * 0.5 for v in c))
        rows.append(row)
    return picture_png(rows)


def sand_patches():
    # darker, redder ground where the sand is packed hard, grey where gravel lies bare
    return _patches(411, (0.82, 0.36), ((0.8, 0.7, 0.6), 0.5), ((0.72, 0.7, 0.67), 0.6))


def snow_fine():
    warp = fractal_grid(FINE, 421, base=4, octaves=2)
    crust = fractal_grid(FINE, 422, base=32, octaves=3)
    glint = grain_grid(FINE, 423)
    hollow, crest = (0.8, 0.85, 0.94), (0.98, 0.99, 1.0)
    rows = []
    for y in range(FINE):
        row = []
        for x in range(FINE):
            # ridges the wind cuts, long and shallow, breaking up the crust
            ridge = 0.5 + 0.5 * math.sin((x / FINE * 10 + 3 * warp[y][x]) * 2 * math.pi)
            t = 0.5 + 0.28 * (crust[y][x] - 0.5) * 2 + 0.18 * (ridge - 0.5)
            c = _mix(hollow, crest, max(0.0, min(1.0, t)))
            if glint[y][x] > 0.992:  # ice catching the light
                c = (1.0, 1.0, 1.0)
            row.append(c)
        rows.append(row)
    return picture_png(rows)


def snow_patches():
    # blue hollows out of the wind, grey where the snow is trodden
    return _patches(431, (0.9, 0.2), ((0.84, 0.9, 1.0), 0.5), ((0.86, 0.86, 0.88), 0.62))


_MADE = {}
MAKERS = {"sand_fine": sand_fine, "sand_patches": sand_patches, "snow_fine": snow_fine,
          "snow_patches": snow_patches}


def ground_png(name):
    """The PNG bytes of a ground texture, made once a run."""
    if name not in _MADE:
        _MADE[name] = MAKERS[name]()
    return _MADE[name]
