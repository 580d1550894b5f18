"""Props of the desert outpost and the snow base, at their real size in metres.

Each prop stands on its origin (the centre of its footprint, y up); long props run along x and
face +z. Where a battlefield already has a collider for a thing (crates, walls, houses, berms,
containers, pine trunks) the prop is made to that collider's size so it dresses it.
"""
from .geom import Geometry, Shape, euler
from .glb import Gltf
from .ground_surfaces import FINE_METRES, MAKERS as GROUND_MAKERS, PATCH_METRES, ground_png
from .textures import _hash, camo, texture_png

SNOW = (0.97, 0.98, 1.0)


class Prop:
    def __init__(self):
        self.geo = {}
        self.at = (0.0, 0.0, 0.0)

    def on(self, mat, rot=None):
        """Parts of a material; rot turns them about the prop's origin (a side of a house)."""
        return Shape(self.geo.setdefault(mat, Geometry()), uv_rate=1.0,
                     rot=rot if rot else (0.0, 0.0, 0.0, 1.0), at=self.at)


def run_of(maker, n, length):
    """A prop of n copies of another, `length` long each, set end to end along x: one model
    for a long wall instead of n (each one more to draw)."""
    def make(p):
        for i in range(n):
            p.at = ((i - (n - 1) / 2) * length, 0.0, 0.0)
            maker(p)
        p.at = (0.0, 0.0, 0.0)
    return make


# material: (base colour factor, texture name, metallic, roughness, repeats per metre[, the
# patch texture laid over the world])
MATERIALS = {
    "sand": ((1.0, 1.0, 1.0), "sand", 0.0, 1.0, 0.25), "snow": (SNOW, "snow", 0.0, 0.9, 0.25),
    "sand_ground": ((1.0, 1.0, 1.0), "sand_fine", 0.0, 1.0, 1 / FINE_METRES, "sand_patches"),
    "snow_ground": ((1.0, 1.0, 1.0), "snow_fine", 0.0, 0.9, 1 / FINE_METRES, "snow_patches"),
    # the land beyond the walls, only seen far off and through the haze: the walls' plainer
    # grain and no patches, a picture less to look up on each of its pixels
    "sand_far": ((0.97, 0.95, 0.92), "sand", 0.0, 1.0, 0.25),
    "snow_far": (SNOW, "snow", 0.0, 0.9, 0.25),
    "adobe": ((0.95, 0.85, 0.72), "brick", 0.0, 0.95, 0.5),
    "mud": ((0.85, 0.72, 0.55), "sand", 0.0, 1.0, 0.5),
    "wood": ((1.0, 1.0, 1.0), "wood", 0.0, 0.85, 0.7),
    "darkwood": ((0.6, 0.5, 0.42), "wood", 0.0, 0.85, 0.7),
    "metal": ((0.55, 0.56, 0.58), "metal", 0.8, 0.5, 0.5),
    "rust": ((0.55, 0.28, 0.16), "metal", 0.6, 0.7, 1.0),
    "olive": ((0.42, 0.45, 0.3), "metal", 0.5, 0.6, 1.0),
    "container": ((0.3, 0.45, 0.6), "metal", 0.5, 0.6, 0.5),
    "sack": ((0.8, 0.72, 0.55), "canvas", 0.0, 1.0, 2.0),
    "tent": ((1.0, 1.0, 1.0), "desert_camo", 0.0, 1.0, 0.35),
    "bark": ((1.0, 1.0, 1.0), "bark", 0.0, 0.95, 1.0),
    "needles": ((0.3, 0.45, 0.3), "needles", 0.0, 0.95, 1.0),
    "rock": ((0.85, 0.85, 0.88), "rock", 0.0, 0.95, 0.6),
    "concrete": ((1.0, 1.0, 1.0), "concrete", 0.0, 0.95, 0.3),
    "concrete_dark": ((0.72, 0.73, 0.75), "concrete", 0.0, 0.95, 0.3),
    "dark": ((0.08, 0.08, 0.08), None, 0.0, 0.9, 1.0),
}
TEXTURE_MAKERS = {"desert_camo": (128, camo([(0.8, 0.7, 0.52), (0.66, 0.55, 0.38),
                                              (0.9, 0.84, 0.68)], 17, blotch=4))}


def ground(p, mat):
    h = 8.0
    p.on(mat).poly([(-h, 0, h), (h, 0, h), (h, 0, -h), (-h, 0, -h)], outward=(0, 1, 0))


def wall(p):
    p.on("mud").box((0, 0.55, 0), (4.0, 1.1, 0.6))
    p.on("adobe").tapered((0, 1.15, 0), (4.0, 0.6), (3.9, 0.45), 0.1)


def outer_wall(p):
    """A stretch of the outpost's outer wall: mud on a brick footing, a buttress on each face,
    a brick cap with merlons. 8 m long, 3 m up to the walk along its top, 1 m thick. Long
    walls are many of these, so it is kept to few faces."""
    p.on("adobe").box((0, 0.2, 0), (8.0, 0.4, 1.0))
    p.on("mud").box((0, 1.55, 0), (8.0, 2.3, 0.9))
    for z in (-0.5, 0.5):
        p.on("mud").tapered((0.0, 1.25, z), (0.8, 0.36), (0.6, 0.12), 2.5)
    p.on("adobe").tapered((0, 2.85, 0), (8.0, 1.0), (8.0, 0.9), 0.3)
    for i in range(4):
        p.on("adobe").box((-3.0 + 2 * i, 3.15, 0), (0.9, 0.3, 0.9))


def concrete_wall(p):
    """Two precast panels between three posts on a footing, snow on the panels. 8 m long, 3 m
    high, 0.8 m thick; few faces, as long walls are many of these."""
    p.on("concrete_dark").box((0, 0.12, 0), (8.0, 0.24, 0.8))
    for x in (-2.0, 2.0):
        p.on("concrete").box((x, 1.55, 0), (3.7, 2.62, 0.62))
    # a groove along both faces, where the castings meet
    p.on("concrete_dark").box((0, 1.5, 0), (7.9, 0.06, 0.66))
    # half posts at the ends: two stretches end to end share a post of full width
    for x, w in ((-3.925, 0.15), (0.0, 0.3), (3.925, 0.15)):
        p.on("concrete_dark").box((x, 1.5, 0), (w, 3.0, 0.8))
    p.on("snow").tapered((0, 2.91, 0), (8.0, 0.62), (7.6, 0.4), 0.1)


def bunker(p):
    """A squat concrete bunker, 5 x 3 x 4 m: firing slits all round, a steel door at +z, a roof
    slab that overhangs a little under snow."""
    w, h, d = 5.0, 3.0, 4.0
    p.on("concrete").box((0, 1.35, 0), (w, 2.7, d))
    p.on("concrete_dark").box((0, 2.85, 0), (w + 0.1, 0.3, d + 0.1))
    p.on("snow").tapered((0, 3.04, 0), (w, d), (w - 0.3, d - 0.3), 0.08)
    for side in range(4):
        rot = euler(y=90 * side)
        half = d / 2 if side % 2 == 0 else w / 2
        length = w if side % 2 == 0 else d
        p.on("dark", rot).box((0, 2.1, half + 0.01), (length * 0.6, 0.16, 0.04))
    p.on("metal").box((1.4, 1.0, d / 2 + 0.03), (0.9, 2.0, 0.06))


def sandbags(p):
    for row in range(3):
        n = 4 - (row % 2)
        for i in range(n):
            x = (i - (n - 1) / 2) * 0.5
            p.on("sack").tapered((x, 0.15 + 0.28 * row, 0), (0.5, 0.6 - 0.05 * row),
                                 (0.4, 0.48 - 0.05 * row), 0.3)


def crate(p):
    p.on("wood").box((0, 0.7, 0), (1.36, 1.36, 1.36))
    for y in (0.06, 1.34):
        for z in (-0.66, 0.66):
            p.on("darkwood").box((0, y, z), (1.4, 0.12, 0.08))
        for x in (-0.66, 0.66):
            p.on("darkwood").box((x, y, 0), (0.08, 0.12, 1.4))
    for x in (-0.66, 0.66):
        for z in (-0.66, 0.66):
            p.on("darkwood").box((x, 0.7, z), (0.1, 1.4, 0.1))


def barrel(p):
    p.on("rust").cylinder((0, 0.45, 0), 0.3, 0.9, sides=12)
    for y in (0.05, 0.3, 0.6, 0.85):
        p.on("metal").cylinder((0, y, 0), 0.31, 0.04, sides=12)


def tent(p):
    w, h, d = 4.0, 2.4, 5.0
    s = p.on("tent")
    z0, z1 = -d / 2, d / 2
    s.poly([(-w / 2, 0, z1), (0, h, z1), (0, h, z0), (-w / 2, 0, z0)], outward=(-1, 1, 0))
    s.poly([(w / 2, 0, z0), (0, h, z0), (0, h, z1), (w / 2, 0, z1)], outward=(1, 1, 0))
    s.poly([(-w / 2, 0, z0), (0, h, z0), (w / 2, 0, z0)], outward=(0, 0, -1))
    s.poly([(w / 2, 0, z1), (0, h, z1), (-w / 2, 0, z1)], outward=(0, 0, 1))
    p.on("dark").poly([(-0.5, 0.0, d / 2 + 0.01), (0.5, 0.0, d / 2 + 0.01),
                       (0.0, 1.4, d / 2 + 0.01)], outward=(0, 0, 1))  # the open flap
    for z in (-d / 2 - 0.05, d / 2 + 0.05):
        p.on("darkwood").box((0, h / 2 + 0.1, z), (0.06, h + 0.2, 0.06))


def watchtower(p):
    for x in (-1.3, 1.3):
        for z in (-1.3, 1.3):
            p.on("darkwood").box((x, 2.6, z), (0.2, 5.2, 0.2))
    p.on("wood").box((0, 4.0, 0), (3.0, 0.15, 3.0))
    for side in range(4):
        rot = euler(y=90 * side)
        p.on("wood", rot).box((0, 4.55, 1.45), (3.0, 0.9, 0.08))
    for x in (-1.3, 1.3):
        for z in (-1.3, 1.3):
            p.on("darkwood").box((x, 5.6, z), (0.12, 2.0, 0.12))
    p.on("tent").tapered((0, 6.75, 0), (3.4, 3.4), (0.6, 0.6), 0.5)
    for y in range(8):
        p.on("darkwood").box((0, 0.4 + 0.45 * y, 1.45), (0.6, 0.06, 0.06))
    for x in (-0.3, 0.3):
        p.on("darkwood").box((x, 1.9, 1.45), (0.07, 3.8, 0.07))
    for z in (-1.3, 1.3):  # cross braces
        p.on("darkwood").box((0, 2.0, z), (0.1, 3.7, 0.1), rot=euler(z=35))


def house(p):
    w, h, d = 8.0, 5.0, 8.0
    p.on("adobe").box((0, h / 2 - 0.2, 0), (w, h - 0.4, d))
    for side in range(4):
        rot = euler(y=90 * side)
        p.on("adobe", rot).box((0, h - 0.2, d / 2 - 0.15), (w, 0.4, 0.3))
        for x in (-2.2, 2.2):
            p.on("dark", rot).box((x, 3.0, d / 2 + 0.01), (0.9, 0.8, 0.04))
    p.on("darkwood").box((0, 1.1, d / 2 + 0.02), (1.1, 2.2, 0.06))


def hut(p):
    w, h, d = 4.0, 2.4, 5.0
    p.on("darkwood").box((0, h / 2, 0), (w, h, d))
    s = p.on("darkwood")
    for z in (-d / 2, d / 2):
        s.poly([(-w / 2, h, z), (w / 2, h, z), (0, h + 1.2, z)], outward=(0, 0, z))
    for side in (-1, 1):
        rot = euler(z=-side * 31)
        p.on("snow").box((side * 1.05, h + 0.64, 0), (2.5, 0.18, d + 0.4), rot=rot)
    p.on("dark").box((0, 0.95, d / 2 + 0.02), (0.9, 1.9, 0.04))
    p.on("dark").box((1.3, 1.5, d / 2 + 0.02), (0.7, 0.6, 0.04))
    p.on("rock").box((-1.2, h + 1.2, -1.2), (0.4, 1.2, 0.4))


def fence(p):
    for x in (-1.45, 0.0, 1.45):
        p.on("darkwood").box((x, 0.6, 0), (0.12, 1.2, 0.12))
        p.on("snow").box((x, 1.23, 0), (0.16, 0.06, 0.16))
    for y in (0.35, 0.75, 1.1):
        p.on("wood").box((0, y, 0), (3.0, 0.1, 0.05))
        p.on("snow").box((0, y + 0.065, 0), (3.0, 0.03, 0.07))


def pine(p):
    p.on("bark").cylinder((0, 1.3, 0), 0.26, 2.6, sides=8, top_radius=0.18)
    for i, (y, r, h) in enumerate(((1.6, 1.7, 1.6), (2.7, 1.35, 1.5), (3.7, 0.95, 1.5))):
        p.on("needles").cylinder((0, y + h / 2, 0), r, h, sides=9, top_radius=0.0)
        p.on("snow").cylinder((0, y + h * 0.8, 0), r * 0.4, h * 0.4, sides=9, top_radius=0.0)


def rock(p):
    for i, (c, size, rot) in enumerate(((((0, 0.45, 0), (1.6, 0.9, 1.3), euler(y=12))),
                                        ((0.45, 0.3, 0.3), (0.9, 0.6, 0.9), euler(y=40)),
                                        ((-0.5, 0.25, -0.25), (0.8, 0.5, 0.7), euler(y=-25)))):
        p.on("rock").tapered(c, (size[0], size[2]), (size[0] * 0.6, size[2] * 0.55), size[1],
                             rot=rot, shift=(0.05 * i, -0.05))
    p.on("snow").tapered((0, 0.93, 0.0), (0.95, 0.75), (0.6, 0.45), 0.08, rot=euler(y=12))


def snowbank(p):
    p.on("snow").tapered((0, 0.35, 0), (5.0, 0.8), (4.6, 0.62), 0.7)
    p.on("snow").tapered((0, 0.85, 0), (4.6, 0.62), (3.8, 0.25), 0.3)
    for i in range(5):
        x = -2.0 + i
        bump = 0.1 + 0.1 * _hash(i, 3, 5)
        p.on("snow").tapered((x, 1.0 + bump / 2, 0), (0.8, 0.25), (0.4, 0.1), bump)


def container(p):
    w, h, d = 6.0, 2.6, 2.4
    p.on("container").box((0, h / 2, 0), (w - 0.1, h - 0.1, d - 0.1))
    for i in range(13):
        x = -w / 2 + 0.25 + i * (w - 0.5) / 12
        for z in (-d / 2 + 0.02, d / 2 - 0.02):
            p.on("container").box((x, h / 2, z), (0.12, h - 0.2, 0.06))
    for y in (0.05, h - 0.05):
        for z in (-d / 2 + 0.05, d / 2 - 0.05):
            p.on("metal").box((0, y, z), (w, 0.1, 0.1))
    p.on("snow").box((0, h + 0.04, 0), (w - 0.2, 0.08, d - 0.2))


# Sizes and origins are listed in docs/models.md.
PROPS = [
    ("ground_sand", lambda p: ground(p, "sand_ground")), ("wall", wall),
    ("outer_wall", run_of(outer_wall, 3, 8.0)),
    ("sandbags", sandbags),
    ("crate", crate), ("barrel", barrel), ("tent", tent), ("watchtower", watchtower),
    ("house", house), ("ground_snow", lambda p: ground(p, "snow_ground")), ("hut", hut),
    ("fence", fence), ("pine", pine), ("rock", rock), ("snowbank", snowbank),
    ("container", container), ("concrete_wall", concrete_wall),
    ("concrete_wall_long", run_of(concrete_wall, 3, 8.0)), ("bunker", bunker),
]


def picture(tex):
    if tex in GROUND_MAKERS:
        return ground_png(tex)
    size_maker = TEXTURE_MAKERS.get(tex, (None, None))
    return texture_png(tex, size_maker[1], size_maker[0])


def write(name, maker, path):
    p = Prop()
    maker(p)
    f = Gltf("Outpost tools/gen_models.py")
    prims = []
    for key in sorted(p.geo):
        color, tex, metallic, rough, rate = MATERIALS[key][:5]
        g = p.geo[key]
        g.uv = [v * rate for v in g.uv]  # faces were laid out at one repeat per metre
        index = patch = None
        if tex:
            index = f.texture(tex, picture(tex))
        if len(MATERIALS[key]) > 5:
            over = MATERIALS[key][5]
            patch = (f.texture(over, picture(over)), PATCH_METRES)
        prims.append((f.material(key, color, index, metallic, rough, patch=patch), g))
    f.node(name, root=True, mesh=f.mesh(name, prims))
    f.write(path)


def write_all(folder):
    out = []
    for name, maker in PROPS:
        path = "%s/%s.glb" % (folder, name)
        write(name, maker, path)
        out.append(path)
    return out

