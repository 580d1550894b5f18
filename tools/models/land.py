"""The land beyond each battlefield's edge walls: dunes round the desert outpost, snowy hills
round the snow base, drawn only (no collider, no navigation: the battlefield's own data is
untouched), rising from under the walls to heights that show over them and fading into the
haze far off.

One mesh each, in the battlefield's own space (its origin is the scene's), flat-shaded: a ring
of faces from the walkable rectangle's edge (tools/flowdata/battlefields.py: where the edge walls
stand) out to 220 m beyond it.
"""
import math

from flowdata.battlefields import ENVIRONMENTS

from .textures import value_noise

ANGLES = 48
RINGS = (0.0, 5.0, 14.0, 28.0, 46.0, 70.0, 105.0, 155.0, 220.0)  # metres out
# per battlefield: (material, lowest and highest height of the land once clear of the walls,
# how many hills go round, the noise's seed)
LOOKS = [("sand_far", 5.0, 22.0, 8, 501), ("snow_far", 4.0, 15.0, 6, 502)]


def edge(env):
    """The walkable rectangle's middle (x, z) and half sizes, half a metre into the walls."""
    center_z, (w, d) = ENVIRONMENTS[env]["ground"]
    return (0.0, float(center_z)), (w / 2 + 0.5, d / 2 + 0.5)


def _out(env, angle, metres):
    (cx, cz), (hx, hz) = edge(env)
    sx, sz = math.sin(angle), math.cos(angle)
    to_edge = min(hx / abs(sx) if abs(sx) > 1e-9 else 1e9, hz / abs(sz) if abs(sz) > 1e-9 else 1e9)
    r = to_edge + metres
    return cx + sx * r, cz + sz * r


def height(env, angle, metres):
    _, low, high, hills, seed = LOOKS[env]
    rise = min(1.0, metres / 40.0)
    rise = rise * rise * (3 - 2 * rise)
    u = angle / (2 * math.pi)
    # two scales of hill: broad swells and the dunes on them, wrapping round the ring
    n = 0.65 * value_noise(u, metres / 440.0, hills, seed) + 0.35 * value_noise(
        u, metres / 220.0, hills * 3, seed + 1)
    return rise * (low + (high - low) * n) if metres > 0 else 0.0


def land(env):
    """A prop maker (props.write) of a battlefield's land."""
    material = LOOKS[env][0]

    def make(p):
        s = p.on(material)
        grid = [[None] * len(RINGS) for _ in range(ANGLES)]
        for i in range(ANGLES):
            a = 2 * math.pi * i / ANGLES
            for k, m in enumerate(RINGS):
                x, z = _out(env, a, m)
                grid[i][k] = (x, height(env, a, m), z)
        for i in range(ANGLES):
            j = (i + 1) % ANGLES
            for k in range(len(RINGS) - 1):
                a, b, c, d = grid[i][k], grid[j][k], grid[j][k + 1], grid[i][k + 1]
                s.poly([a, b, c], outward=(0, 1, 0))
                s.poly([a, c, d], outward=(0, 1, 0))
    return make


LANDS = [("desert_land", land(0)), ("snow_land", land(1))]
