"""The eleven guns, in the order of the shop, each with its idle, fire, reload and switch clips.

A gun is held at its grip: the origin is where the hand closes, y up, the barrel along +z. The
node "gun" carries the whole gun (recoil, tilt, raise) and its child "magazine" comes out and
goes back in on a reload. Silhouettes differ on purpose, since a player tells guns apart by
outline: a short slide, a stubby box with a mag in the grip, a thick barrel over a wooden pump,
a curved mag, a mag behind the grip, a long scope, a drum, an ammunition box on a bipod.
"""
from .geom import IDENTITY, Geometry, Shape, euler, qnorm
from .glb import Gltf
from .gun_surfaces import surface

BLACK, DARK, GREY = (0.12, 0.12, 0.13), (0.2, 0.2, 0.22), (0.4, 0.41, 0.43)
OLIVE, TAN, WOOD = (0.36, 0.38, 0.26), (0.72, 0.6, 0.42), (1.0, 0.9, 0.82)


class Parts:
    """A gun's geometry by material, and where hands hold it: the grip's middle and tilt, and
    the point the other hand supports (under a handguard, or round the grip of a pistol)."""

    def __init__(self):
        self.geo = {}
        self.grip = ((0, -0.045, -0.01), 15)
        self.support = ("under", (0, 0.0, 0.25))

    def on(self, mat):
        return Shape(self.geo.setdefault(mat, Geometry()), uv_rate=10.0)


def grip(p, mat="polymer", angle=15, height=0.11):
    middle = (0, -height / 2 + 0.01, -0.01)
    p.on(mat).tapered(middle, (0.03, 0.045), (0.03, 0.04), height, rot=euler(x=angle))
    p.on("metal").box((0, 0.0, 0.04), (0.012, 0.012, 0.06))  # trigger guard
    p.grip = (middle, angle)


def barrel(p, z0, z1, r=0.011, y=0.045, mat="metal", sides=8):
    p.on(mat).cylinder((0, y, (z0 + z1) / 2), r, z1 - z0, sides=sides, rot=euler(x=90))


def stock(p, mat, z_back, z_front=-0.06, drop=0.02, h=0.11):
    length = z_front - z_back
    p.on(mat).tapered((0, 0.02 - drop, (z_back + z_front) / 2), (0.04, h), (0.035, 0.05), length,
                      rot=euler(x=-90), shift=(0, -drop))


def scope(p, z0, z1, r=0.02, y=0.11):
    p.on("metal").cylinder((0, y, (z0 + z1) / 2), r, z1 - z0, sides=8, rot=euler(x=90))
    for z in (z0 + 0.02, z1 - 0.02):
        p.on("metal").cylinder((0, y, z), r * 1.35, 0.05, sides=8, rot=euler(x=90))
    for z in (z0 + 0.09, z1 - 0.09):
        p.on("metal").box((0, (y + 0.06) / 2, z), (0.02, y - 0.06, 0.02))


def straight_mag(m, mat, h, d=0.04, w=0.026, tilt=0):
    m.on(mat).box((0, -h / 2, 0), (w, h, d), rot=euler(x=tilt))


def curved_mag(m, mat, h, d=0.05):
    m.on(mat).box((0, -h * 0.25, 0), (0.028, h * 0.5, d), rot=euler(x=-8))
    m.on(mat).box((0, -h * 0.7, 0.03), (0.028, h * 0.45, d), rot=euler(x=-28))


def pistol(p, m):
    p.on("metal").box((0, 0.055, 0.05), (0.03, 0.035, 0.19))
    p.on("polymer").box((0, 0.03, 0.04), (0.028, 0.02, 0.16))
    grip(p, angle=14, height=0.1)
    p.on("metal").box((0, 0.08, -0.03), (0.01, 0.01, 0.01))
    straight_mag(m, "metal", 0.1, d=0.032, w=0.022, tilt=14)
    p.support = ("wrap", None)
    return (0, 0.0, -0.01)


def compact_smg(p, m):
    p.on("polymer").box((0, 0.045, 0.05), (0.045, 0.07, 0.24))
    barrel(p, 0.17, 0.24, r=0.012)
    grip(p, angle=5)
    p.on("metal").box((0.0, 0.075, -0.12), (0.01, 0.01, 0.14))  # folded wire stock
    p.on("metal").box((0.0, 0.04, -0.19), (0.01, 0.07, 0.01))
    straight_mag(m, "metal", 0.2, d=0.03, w=0.022, tilt=5)
    p.support = ("under", (0, 0.01, 0.13))
    return (0, 0.0, -0.005)


def smg(p, m):
    p.on("metal").box((0, 0.045, 0.06), (0.05, 0.075, 0.3))
    p.on("metal").cylinder((0, 0.05, 0.3), 0.022, 0.2, sides=8, rot=euler(x=90))  # shroud
    grip(p)
    stock(p, "polymer", -0.3)
    straight_mag(m, "metal", 0.2, d=0.035)
    p.support = ("under", (0, 0.028, 0.27))
    return (0, 0.01, 0.11)


def shotgun(p, m):
    p.on("metal").box((0, 0.045, 0.05), (0.05, 0.085, 0.24))
    barrel(p, 0.15, 0.72, r=0.018, y=0.065, sides=10)
    p.on("metal").cylinder((0, 0.025, 0.42), 0.014, 0.5, sides=8, rot=euler(x=90))
    p.on("wood").box((0, 0.025, 0.4), (0.065, 0.055, 0.2))  # pump
    grip(p, "wood", angle=25)
    stock(p, "wood", -0.4, drop=0.05, h=0.13)
    m.on("polymer").box((0, -0.05, 0), (0.045, 0.1, 0.08))
    p.support = ("under", (0, -0.002, 0.4))
    return (0, 0.005, 0.1)


def carbine(p, m):
    p.on("tan").box((0, 0.045, 0.06), (0.05, 0.08, 0.28))
    p.on("metal").box((0, 0.1, 0.05), (0.02, 0.035, 0.14))  # carry handle
    p.on("tan").cylinder((0, 0.045, 0.29), 0.026, 0.18, sides=8, rot=euler(x=90))
    barrel(p, 0.38, 0.56)
    grip(p, "tan")
    p.on("metal").box((0, 0.04, -0.15), (0.015, 0.015, 0.2))  # buffer tube
    p.on("tan").box((0, 0.02, -0.26), (0.04, 0.1, 0.08))
    curved_mag(m, "tan", 0.2)
    p.support = ("under", (0, 0.019, 0.3))
    return (0, 0.01, 0.1)


def assault_rifle(p, m):
    p.on("metal").box((0, 0.045, 0.07), (0.05, 0.075, 0.3))
    p.on("wood").box((0, 0.04, 0.32), (0.055, 0.055, 0.2))
    barrel(p, 0.3, 0.62)
    barrel(p, 0.22, 0.45, r=0.008, y=0.08)  # gas tube
    grip(p, "wood")
    stock(p, "wood", -0.34, drop=0.04)
    m.on("metal").box((0, -0.06, 0.01), (0.028, 0.12, 0.05), rot=euler(x=-12))
    m.on("metal").box((0, -0.15, 0.06), (0.028, 0.09, 0.05), rot=euler(x=-40))
    p.support = ("under", (0, 0.012, 0.32))
    return (0, 0.01, 0.1)


def bullpup(p, m):
    p.on("green").box((0, 0.05, -0.02), (0.06, 0.12, 0.56))
    p.on("green").box((0, 0.0, -0.23), (0.05, 0.08, 0.14))  # butt
    barrel(p, 0.26, 0.44, r=0.012)
    p.on("metal").cylinder((0, 0.135, 0.02), 0.022, 0.14, sides=8, rot=euler(x=90))
    p.on("metal").box((0, 0.115, 0.02), (0.02, 0.03, 0.05))
    grip(p, "green")
    straight_mag(m, "polymer", 0.16, d=0.05, w=0.028, tilt=-8)
    p.support = ("under", (0, -0.01, 0.14))
    return (0, -0.005, -0.14)


def battle_rifle(p, m):
    p.on("olive").box((0, 0.045, 0.07), (0.055, 0.08, 0.34))
    p.on("olive").box((0, 0.04, 0.36), (0.06, 0.06, 0.26))
    barrel(p, 0.45, 0.78, r=0.012)
    p.on("metal").box((0, 0.045, 0.8), (0.03, 0.03, 0.05))  # flash hider
    grip(p, "polymer")
    stock(p, "olive", -0.38, drop=0.015, h=0.12)
    straight_mag(m, "metal", 0.14, d=0.07, w=0.03)
    p.support = ("under", (0, 0.01, 0.36))
    return (0, 0.01, 0.11)


def heavy_rifle(p, m):
    p.on("metal").box((0, 0.05, 0.07), (0.06, 0.09, 0.36))
    p.on("metal").box((0, 0.115, 0.05), (0.02, 0.04, 0.16))
    barrel(p, 0.25, 0.72, r=0.016)
    for x in (-0.015, 0.015):  # folded bipod
        p.on("metal").box((x, 0.015, 0.52), (0.008, 0.008, 0.22))
    grip(p)
    stock(p, "polymer", -0.36)
    m.on("polymer").cylinder((0, -0.085, 0.0), 0.08, 0.06, sides=12, rot=euler(z=90))
    p.support = ("under", (0, 0.005, 0.33))
    return (0, 0.005, 0.12)


def marksman(p, m):
    p.on("tan").box((0, 0.045, 0.08), (0.055, 0.08, 0.36))
    p.on("tan").box((0, 0.035, 0.34), (0.05, 0.05, 0.2))
    barrel(p, 0.43, 0.98, r=0.013)
    scope(p, -0.08, 0.28, r=0.022, y=0.125)
    grip(p, "tan", angle=30)
    stock(p, "tan", -0.42, drop=0.03, h=0.14)
    p.on("tan").box((0, 0.075, -0.25), (0.035, 0.03, 0.14))  # cheek rest
    for x in (-0.03, 0.03):
        p.on("metal").box((x, -0.07, 0.42), (0.014, 0.16, 0.014), rot=euler(z=15 if x > 0 else -15))
    straight_mag(m, "metal", 0.09, d=0.07, w=0.03)
    p.support = ("under", (0, 0.01, 0.34))
    return (0, 0.005, 0.11)


def machine_gun(p, m):
    p.on("metal").box((0, 0.06, 0.06), (0.08, 0.12, 0.44))
    p.on("metal").cylinder((0, 0.06, 0.48), 0.036, 0.4, sides=10, rot=euler(x=90))  # shroud
    barrel(p, 0.68, 0.98, r=0.014, y=0.06)
    p.on("metal").box((0, 0.15, 0.22), (0.025, 0.05, 0.16))  # carry handle
    for side in (-1, 1):  # open bipod
        p.on("metal").box((side * 0.06, -0.09, 0.74), (0.016, 0.22, 0.016), rot=euler(z=side * 20))
    grip(p)
    stock(p, "polymer", -0.4, drop=0.0, h=0.12)
    m.on("olive").box((0.0, -0.07, 0.0), (0.1, 0.12, 0.15))  # ammunition box
    m.on("metal").box((0.0, 0.0, 0.0), (0.02, 0.04, 0.05))
    p.support = ("under", (0, 0.0, 0.34))
    return (-0.01, 0.0, 0.1)


# name, shape, reload seconds, rounds per second, recoil strength
GUNS = [
    ("pistol", pistol, 1.2, 4, 1.0),
    ("compact_smg", compact_smg, 1.6, 9, 0.6),
    ("smg", smg, 1.7, 8, 0.6),
    ("shotgun", shotgun, 1.8, 8, 1.8),
    ("carbine", carbine, 1.8, 10, 0.8),
    ("assault_rifle", assault_rifle, 1.8, 9, 0.9),
    ("bullpup_rifle", bullpup, 2.0, 9, 0.8),
    ("battle_rifle", battle_rifle, 2.0, 10, 1.1),
    ("heavy_rifle", heavy_rifle, 2.4, 11, 1.0),
    ("marksman_rifle", marksman, 1.9, 12, 1.4),
    ("machine_gun", machine_gun, 3.0, 13, 0.9),
]

# material: (colour, surface, metallic, roughness)
MATERIALS = {"metal": (DARK, "gun_steel", 0.7, 0.45), "polymer": (BLACK, "gun_polymer", 0.0, 0.7),
             "wood": (WOOD, "gun_walnut", 0.0, 0.55), "tan": (TAN, "gun_polymer", 0.0, 0.75),
             "olive": (OLIVE, "gun_polymer", 0.0, 0.75),
             "green": ((0.3, 0.34, 0.28), "gun_polymer", 0.0, 0.7)}


def gun_material(f, key, bumps=True, name=None):
    """A gun material of `MATERIALS` (named `name`, else as its key) in the file being
    written, its surface's textures shared by the materials that use it; without `bumps`, no
    normal texture (a gun seen small)."""
    color, made_of, metallic, rough = MATERIALS[key]
    colour_png, normal_png = surface(made_of)
    normal = f.texture(made_of + "_normal", normal_png) if bumps else None
    return f.material(name or key, color, f.texture(made_of, colour_png), metallic, rough,
                      normal=normal)


SPRINT_PERIOD = 0.6  # seconds of one stride's bob


def clips(reload_s, rate, kick):
    period = round(1.0 / rate, 4)
    up = round(0.25 / (1 + 0.15 * rate), 4)  # the recoil peaks early, before the next round
    tilt = qnorm(euler(x=-12, z=20))
    # a sprint carries the gun low and across the body, bobbing with each step
    low, cant = (-0.06, -0.07, -0.05), euler(x=22, y=-30, z=-25)
    c = {
        "idle": [(0, (0, 0, 0), IDENTITY), (1.0, (0, 0.003, 0), euler(x=-0.8)),
                 (2.0, (0, 0, 0), IDENTITY)],
        "fire": [(0, (0, 0, 0), IDENTITY), (min(up, period / 3), (0, 0.008 * kick, -0.035 * kick),
                                            euler(x=-5 * kick)), (period, (0, 0, 0), IDENTITY)],
        "switch": [(0, (0, -0.25, -0.1), euler(x=55)), (0.35, (0, -0.03, -0.02), euler(x=8)),
                   (0.5, (0, 0, 0), IDENTITY)],
        "sprint": [(round(SPRINT_PERIOD * k / 4, 4),
                    (low[0] + 0.012 * (k % 2), low[1] + (0.018 if k % 2 else 0), low[2]),
                    qnorm(euler(x=22 + (3 if k % 2 else 0), y=-30, z=-25 - (4 if k == 1 else 0))))
                   for k in range(5)],
    }
    c["sprint"][-1] = (SPRINT_PERIOD, low, cant)
    r = reload_s
    c["reload"] = [(0, (0, 0, 0), IDENTITY), (0.15 * r, (0, 0.02, 0), tilt),
                   (0.85 * r, (0, 0.02, 0), tilt), (r, (0, 0, 0), IDENTITY)]
    mag = [(0, (0, 0, 0)), (0.2 * r, (0, 0, 0)), (0.35 * r, (0, -0.28, -0.02)),
           (0.6 * r, (0, -0.28, -0.02)), (0.75 * r, (0, 0, 0)), (r, (0, 0, 0))]
    return c, mag, period


CLIPS = ("idle", "fire", "reload", "switch", "sprint")
LOOPS = ("idle", "fire", "sprint")


def build(index):
    """The gun's body and magazine parts, and where its magazine sits on the body."""
    body, mag = Parts(), Parts()
    mag_at = GUNS[index][1](body, mag)
    return body, mag, mag_at


def write(index, path):
    name, _, reload_s, rate, kick = GUNS[index]
    body, mag, mag_at = build(index)
    f = Gltf("Outpost tools/gen_models.py")
    mats = {}

    def material(key):
        if key not in mats:
            mats[key] = gun_material(f, key)
        return mats[key]

    body_mesh = f.mesh(name, [(material(k), body.geo[k]) for k in sorted(body.geo)])
    mag_mesh = f.mesh(name + "_magazine", [(material(k), mag.geo[k]) for k in sorted(mag.geo)])
    gun = f.node("gun", root=True, mesh=body_mesh, children=[1])
    magazine = f.node("magazine", mesh=mag_mesh, translation=[float(v) for v in mag_at])
    clip_keys, mag_keys, period = clips(reload_s, rate, kick)
    for clip in CLIPS:
        keys = clip_keys[clip]
        times = [float(k[0]) for k in keys]
        channels = [(gun, "translation", times, [float(v) for k in keys for v in k[1]]),
                    (gun, "rotation", times, [v for k in keys for v in qnorm(k[2])])]
        extras = {"loop": clip in LOOPS}
        if clip == "fire":
            extras["roundsPerSecond"] = rate
        if clip == "reload":
            mt = [float(k[0]) for k in mag_keys]
            channels.append((magazine, "translation", mt,
                             [float(a + b) for k in mag_keys for a, b in zip(k[1], mag_at)]))
        f.animation(clip, channels, extras)
    f.doc["extras"] = {"gun": index, "kind": name, "origin": "grip", "barrel": "+z"}
    f.write(path)


def write_all(folder):
    out = []
    for i in range(len(GUNS)):
        path = "%s/gun_%02d.glb" % (folder, i)
        write(i, path)
        out.append(path)
    return out
