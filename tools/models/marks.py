"""What lies on each battlefield's ground, drawn only: a vehicle's tracks (two ruts of tread), a
trail of boot prints on the snow, and stones, pebbles over the open ground and larger ones only
in the strip along the edge walls where no one walks. Nothing is placed on a solid
(tools/flowdata/battlefields.py), and nothing stands high enough to be walked into.

One model each, in the battlefield's own space: the marks a see-through decal a little above
the ground, the stones solid.
"""
import math

from flowdata.battlefields import ENVIRONMENTS

from .geom import Geometry, Shape, add, euler, qrot
from .glb import Gltf
from .textures import _hash, fractal_grid, picture_png, texture_png

DECAL = 128  # pixels a side: tread across the left half, a boot print in the right half
LIFT = 0.02  # metres above the ground, clear of it in the depth buffer
RUT_GAP, RUT_WIDTH = 1.7, 0.36  # metres between the ruts' middles, and across one
TREAD_METRES = 0.9  # along a rut, once round the tread's picture
STEP, PRINT = 0.72, (0.13, 0.3)  # metres between boot prints, and one's size


def decal_png():
    grain = fractal_grid(DECAL, 601, base=16, octaves=2)
    rows = []
    for y in range(DECAL):
        row = []
        for x in range(DECAL):
            if x < DECAL // 2:
                # a rut: pressed darkest in its middle, chevron lugs across it
                u = (x + 0.5) / (DECAL / 2) * 2 - 1
                v = (y + 0.5) / DECAL
                lug = (v * 6 + abs(u) * 0.8) % 1.0 < 0.45
                a = (1 - u * u) * (0.55 + (0.35 if lug else 0.0)) * (0.75 + 0.5 * grain[y][x])
            else:
                # a boot print: heel and sole, a ridge of tread across each
                u = ((x - DECAL / 2) + 0.5) / (DECAL / 2) * 2 - 1
                v = (y + 0.5) / DECAL * 2 - 1
                sole = (u / 0.8) ** 2 + ((v + 0.25) / 0.7) ** 2 < 1
                heel = (u / 0.65) ** 2 + ((v - 0.62) / 0.3) ** 2 < 1
                ridge = 0.8 + 0.2 * math.sin(v * 40)
                a = (0.9 * ridge if sole or heel else 0.0) * (0.8 + 0.3 * grain[y][x])
            row.append((1.0, 1.0, 1.0, max(0.0, min(1.0, a))))
        rows.append(row)
    return picture_png(rows)


# per battlefield: vehicle tracks, boot trails (each a list of points x, z), the marks' colour,
# the stones' colour, and how many pebbles and edge stones
LAYOUTS = [
    {"tracks": [[(30.5, -24.5), (31, 0), (30, 25), (31, 50), (30.5, 84.5)],
                [(-34.5, -3), (-15, -4), (0, -5), (18, -7), (34.5, -8)],
                [(-34.5, 81), (-12, 82.5), (10, 81), (34.5, 80)]],
     "trails": [],
     "mark": (0.42, 0.33, 0.22), "stone": (0.78, 0.66, 0.52), "pebbles": 70, "edge": 40},
    {"tracks": [[(14, -29.5), (13.5, 0), (13, 19), (16, 27), (16, 35)]],
     "trails": [[(-44, -26), (-40, -12), (-36, 0), (-32, 14), (-36, 24), (-42, 32)],
                [(-30, -13), (-21, -11), (-12, -5), (-4, 0), (4, 2), (12, 4)]],
     "mark": (0.55, 0.62, 0.75), "stone": (0.32, 0.32, 0.34), "pebbles": 60, "edge": 30},
]


def _solids(env):
    """(x0, z0, x1, z1) of every solid and tree trunk of a battlefield."""
    e = ENVIRONMENTS[env]
    boxes = [(c[0] - s[0] / 2, c[2] - s[2] / 2, c[0] + s[0] / 2, c[2] + s[2] / 2)
             for _, c, s, _ in e["solids"]]
    return boxes + [(x - 0.3, z - 0.3, x + 0.3, z + 0.3) for x, z in e["pines"]]


def _clear(env, x, z, margin):
    return all(not (x0 - margin < x < x1 + margin and z0 - margin < z < z1 + margin)
               for x0, z0, x1, z1 in _solids(env))


def _curve(points, step):
    """Points every `step` metres along a smooth line through `points`, and its direction."""
    pts = [points[0]] + list(points) + [points[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        n = max(1, int(math.dist(p1, p2) / step))
        for k in range(n):
            t = k / n
            out.append(tuple(0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t * t +
                                    (-a + 3 * b - 3 * c + d) * t ** 3)
                             for a, b, c, d in zip(p0, p1, p2, p3)))
    out.append(points[-1])
    return out


def _strip(g, line, offset, width, u0, u1, env):
    """A strip of decal `width` wide along a line, `offset` to its right, the picture's u from
    u0 to u1 across it and once round its v every TREAD_METRES."""
    along = 0.0
    prev = None
    for i, p in enumerate(line):
        a, b = line[max(0, i - 1)], line[min(len(line) - 1, i + 1)]
        dx, dz = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dz) or 1.0
        rx, rz = dz / n, -dx / n  # to the right of the way along
        if prev is not None:
            along += math.dist(prev, p)
        prev = p
        c = (p[0] + rx * offset, p[1] + rz * offset)
        if not _clear(env, c[0], c[1], 0.4):
            raise ValueError("a track runs into a solid at %s" % (c,))
        for side, u in ((-0.5, u0), (0.5, u1)):
            g.pos += [c[0] + rx * width * side, LIFT, c[1] + rz * width * side]
            g.nrm += [0.0, 1.0, 0.0]
            g.uv += [u, along / TREAD_METRES]
            g.joints += [0, 0, 0, 0]
            g.weights += [1.0, 0.0, 0.0, 0.0]
            g.tan += [1.0, 0.0, 0.0, 1.0]
        if i:
            q = g.count() - 4
            # the ground faces up: seen from above, its corners run counter-clockwise
            g.idx += [q, q + 2, q + 1, q + 1, q + 2, q + 3]


def _prints(g, line, env):
    """Boot prints along a line, left and right in turn."""
    for i, p in enumerate(line):
        a, b = line[max(0, i - 1)], line[min(len(line) - 1, i + 1)]
        dx, dz = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dz) or 1.0
        fx, fz = dx / n, dz / n
        side = 0.12 if i % 2 else -0.12
        cx, cz = p[0] + fz * side, p[1] - fx * side
        if not _clear(env, cx, cz, 0.4):
            raise ValueError("a trail runs into a solid at %s" % ((cx, cz),))
        w, h = PRINT
        base = g.count()
        for du, dv, u, v in ((-1, -1, 0.52, 0.98), (1, -1, 0.98, 0.98), (1, 1, 0.98, 0.02),
                             (-1, 1, 0.52, 0.02)):
            x = cx + fz * du * w / 2 + fx * dv * h / 2
            z = cz - fx * du * w / 2 + fz * dv * h / 2
            g.pos += [x, LIFT, z]
            g.nrm += [0.0, 1.0, 0.0]
            g.uv += [u, v]
            g.joints += [0, 0, 0, 0]
            g.weights += [1.0, 0.0, 0.0, 0.0]
            g.tan += [1.0, 0.0, 0.0, 1.0]
        g.idx += [base, base + 2, base + 1, base, base + 3, base + 2]


def _stones(g, env, count, edge):
    """Pebbles at random over the open ground, and larger stones along the edge walls' feet."""
    center_z, (w, d) = ENVIRONMENTS[env]["ground"]
    s = Shape(g, uv_rate=8.0)
    placed, tries = 0, 0
    while placed < count + edge and tries < 20 * (count + edge):
        tries += 1
        big = placed >= count
        h1, h2, h3 = (_hash(tries, k, 700 + env) for k in range(3))
        if big:
            # in the metre along an edge wall, where walking stops short of it
            along = (h1 * 2 - 1) * 0.98
            side = int(h2 * 4)
            size = 0.25 + 0.3 * _hash(tries, 4, 710)
            inset = 0.15 + 0.55 * size + 0.3 * h3
            x, z = [(along * w / 2, center_z - d / 2 + inset),
                    (along * w / 2, center_z + d / 2 - inset),
                    (-w / 2 + inset, center_z + along * d / 2),
                    (w / 2 - inset, center_z + along * d / 2)][side]
        else:
            x, z = (h1 - 0.5) * (w - 2), center_z + (h2 - 0.5) * (d - 2)
            size = 0.1 + 0.14 * h3
        if not _clear(env, x, z, 0.6):
            continue
        turn = euler(y=360 * _hash(tries, 5, 720), x=8 * (_hash(tries, 6, 730) - 0.5))
        _stone(s, (x, -0.01, z), size, size * (0.35 if big else 0.4), turn)
        placed += 1


def _stone(s, at, size, high, turn):
    """A low block narrowing to its top, sunk a little, without the face on the ground."""
    lo = [(-0.5, 0, -0.4), (0.5, 0, -0.4), (0.5, 0, 0.4), (-0.5, 0, 0.4)]
    hi = [(-0.25, 1, -0.2), (0.35, 1, -0.25), (0.3, 1, 0.22), (-0.3, 1, 0.2)]
    lo = [add(at, qrot(turn, (x * size, y, z * size))) for x, y, z in lo]
    hi = [add(at, qrot(turn, (x * size, y * high, z * size))) for x, y, z in hi]
    s.poly([hi[3], hi[2], hi[1], hi[0]], outward=(0, 1, 0))
    for i in range(4):
        j = (i + 1) % 4
        mid = add(lo[i], lo[j])
        s.poly([lo[i], hi[i], hi[j], lo[j]], outward=(mid[0] - 2 * at[0], 0, mid[2] - 2 * at[2]))


def write(env, path):
    layout = LAYOUTS[env]
    f = Gltf("Outpost tools/gen_models.py")
    prims = []
    marks = Geometry()
    for line in layout["tracks"]:
        curve = _curve(line, 1.0)
        for offset in (-RUT_GAP / 2, RUT_GAP / 2):
            _strip(marks, curve, offset, RUT_WIDTH, 0.02, 0.48, env)
    for line in layout["trails"]:
        _prints(marks, _curve(line, STEP / 2), env)
    decal = f.texture("marks", decal_png())
    prims.append((f.material("marks", layout["mark"], decal, 0.0, 1.0, blend=True), marks))
    stones = Geometry()
    _stones(stones, env, layout["pebbles"], layout["edge"])
    rock = f.texture("rock", texture_png("rock"))
    prims.append((f.material("stones", layout["stone"], rock, 0.0, 0.95), stones))
    name = ("desert", "snow")[env] + "_marks"
    f.node(name, root=True, mesh=f.mesh(name, prims))
    f.write(path)
    return path
