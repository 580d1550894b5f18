"""The guns' surfaces: parkerised steel, stippled polymer and oiled walnut.

Each is a colour texture, near white so that a material's colour tints it, and a normal texture
where the light picks the surface out: the stipple of a polymer grip, the grain of the wood,
the fine marks a machine leaves along steel. Made once a run, small (a gun is a hand's width on
screen, and each gun file carries its own), and wrapping, since the guns' faces repeat them
every 10 cm.
"""
import math

from .textures import fractal_grid, grain_grid, noise_grid, normal_png, picture_png

COLOUR, BUMPS = 128, 64  # pixels a side


def _rows(size, shade):
    return [[shade(x, y) for x in range(size)] for y in range(size)]


def _steel():
    wear = fractal_grid(COLOUR, 301, base=4, octaves=3)
    grain = grain_grid(COLOUR, 302)
    # marks along the picture's width: each row a shade of its own, drifting slowly along it
    marks = noise_grid(COLOUR, 64, 303)

    def shade(x, y):
        t = 0.8 + 0.11 * wear[y][x] + 0.05 * grain[y][x] + 0.04 * marks[y][x // 8]
        return (t, t, t * 1.01)
    fine = noise_grid(BUMPS, 32, 304)
    height = [[fine[y][x // 8] for x in range(BUMPS)] for y in range(BUMPS)]
    return picture_png(_rows(COLOUR, shade)), normal_png(height, 0.4)


def _polymer():
    mottle = fractal_grid(COLOUR, 311, base=8, octaves=2)
    speck = grain_grid(COLOUR, 313)

    def shade(x, y):
        t = 0.86 + 0.09 * mottle[y][x] + 0.05 * speck[y][x]
        return (t, t, t)
    # a stipple: round bumps a few pixels across, set at random in a fine lattice
    bumps = noise_grid(BUMPS, 24, 312)
    height = [[max(0.0, v - 0.45) * 2 for v in row] for row in bumps]
    return picture_png(_rows(COLOUR, shade)), normal_png(height, 0.8)


def _grain(size, seed):
    """Walnut's rings along the picture's width, waved and closing up in places, 0 to 1."""
    warp = fractal_grid(size, seed, base=4, octaves=3)
    return [[0.5 + 0.5 * math.sin((y / size + 0.05 * warp[y][x]) * 2 * math.pi * 14 +
                                  2.5 * warp[y][x]) for x in range(size)] for y in range(size)]


def _walnut():
    rings = _grain(COLOUR, 321)
    tone = fractal_grid(COLOUR, 322, base=2, octaves=3)
    fleck = grain_grid(COLOUR, 323)
    dark, light = (0.36, 0.22, 0.14), (0.74, 0.53, 0.36)

    def shade(x, y):
        t = 0.5 * rings[y][x] + 0.35 * tone[y][x] + 0.15 * fleck[y][x]
        return tuple(a + (b - a) * t for a, b in zip(dark, light))
    return picture_png(_rows(COLOUR, shade)), normal_png(_grain(BUMPS, 321), 0.3)


_MADE = {}
MAKERS = {"gun_steel": _steel, "gun_polymer": _polymer, "gun_walnut": _walnut}


def surface(name):
    """(colour PNG, normal PNG) of a gun surface, made once a run."""
    if name not in _MADE:
        _MADE[name] = MAKERS[name]()
    return _MADE[name]
