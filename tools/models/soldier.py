"""Rigged low-poly soldiers: the five foe tiers and the friends.

A tier reads at a distance by two things: the colour of the uniform and vest, and how much gear
hangs on the body (from a recruit's bare vest to a commando's plates, pack, radio and mask).
Friends wear blue, which no foe wears. Every part is bound whole to one joint.
"""
from . import rig
from .geom import IDENTITY, Geometry, Shape, euler
from .glb import Gltf
from .guns import gun_material
from .textures import camo, texture_png

# Gear, cumulative by tier: pouches, backpack, shoulder pads, knee pads, goggles, radio, mask,
# armour plates, arm bands.
TIERS = [
    {"name": "soldier_foe_1", "title": "recruit",
     "camo": [(0.78, 0.68, 0.5), (0.68, 0.56, 0.38), (0.86, 0.78, 0.6)], "vest": (0.72, 0.62, 0.44),
     "helmet": (0.7, 0.6, 0.42), "gear": {"pouches": 2}, "furniture": "wood"},
    {"name": "soldier_foe_2", "title": "regular",
     "camo": [(0.38, 0.42, 0.24), (0.28, 0.32, 0.18), (0.5, 0.5, 0.32)], "vest": (0.3, 0.34, 0.2),
     "helmet": (0.32, 0.36, 0.22), "gear": {"pouches": 4, "backpack": True}},
    {"name": "soldier_foe_3", "title": "veteran",
     "camo": [(0.5, 0.34, 0.2), (0.32, 0.22, 0.14), (0.62, 0.48, 0.3), (0.2, 0.15, 0.1)],
     "vest": (0.36, 0.24, 0.14), "helmet": (0.4, 0.28, 0.16),
     "gear": {"pouches": 6, "backpack": True, "shoulder_pads": True}},
    {"name": "soldier_foe_4", "title": "elite",
     "camo": [(0.55, 0.56, 0.58), (0.35, 0.36, 0.38), (0.75, 0.76, 0.77), (0.2, 0.2, 0.22)],
     "vest": (0.16, 0.16, 0.18), "helmet": (0.18, 0.18, 0.2),
     "gear": {"pouches": 6, "backpack": True, "shoulder_pads": True, "knee_pads": True,
              "goggles": True, "radio": True}},
    {"name": "soldier_foe_5", "title": "commando",
     "camo": [(0.12, 0.12, 0.13), (0.2, 0.2, 0.22), (0.08, 0.08, 0.08)], "vest": (0.1, 0.1, 0.1),
     "helmet": (0.1, 0.1, 0.1), "accent": (0.85, 0.1, 0.08),
     "gear": {"pouches": 6, "backpack": True, "shoulder_pads": True, "knee_pads": True,
              "goggles": True, "radio": True, "mask": True, "plates": True, "bands": True}},
]
FRIEND = {"name": "soldier_friend", "title": "friend",
          "camo": [(0.3, 0.45, 0.75), (0.2, 0.3, 0.55), (0.55, 0.65, 0.85)], "vest": (0.16, 0.28, 0.6),
          "helmet": (0.2, 0.35, 0.75), "accent": (0.95, 0.95, 0.95),
          "gear": {"pouches": 4, "backpack": True, "bands": True}}
SKIN = (0.78, 0.6, 0.46)
BOOTS = (0.16, 0.13, 0.1)
GLOVES = (0.12, 0.12, 0.12)
LENS = (0.9, 0.5, 0.1)


class Body:
    """Geometry per material, parts placed in a joint's rest frame."""

    def __init__(self):
        self.parts = {}

    def on(self, material, joint, uv_rate=4.0):
        g = self.parts.setdefault(material, Geometry())
        return Shape(g, rig.INDEX[joint], uv_rate, at=rig.REST[joint])


def build(b, t):
    gear = t["gear"]
    head_mat = "mask" if gear.get("mask") else "skin"
    b.on(head_mat, "head").box((0, 0.11, 0.01), (0.19, 0.23, 0.21))
    b.on(head_mat, "neck").box((0, -0.02, 0), (0.11, 0.12, 0.11))
    if gear.get("mask"):
        b.on("skin", "head").box((0, 0.12, 0.11), (0.15, 0.04, 0.02))
    else:
        b.on("boots", "head").box((0, 0.12, 0.112), (0.12, 0.02, 0.01))  # eyes
    helmet = b.on("helmet", "head")
    helmet.dome((0, 0.17, 0.0), 0.13, 0.12, flat_scale=(1.0, 1.12))
    helmet.box((0, 0.175, 0), (0.27, 0.025, 0.3))
    if gear.get("goggles"):
        b.on("lens", "head").box((0, 0.215, 0.14), (0.17, 0.04, 0.03))
    if gear.get("bands"):
        b.on("accent", "head").box((0, 0.2, 0), (0.255, 0.03, 0.285))

    b.on("uniform", "chest").box((0, 0.09, 0), (0.38, 0.3, 0.24))
    b.on("uniform", "chest").box((0, 0.2, 0), (0.46, 0.09, 0.2))
    b.on("uniform", "spine").box((0, 0.04, 0), (0.34, 0.2, 0.22))
    b.on("uniform", "hips").box((0, 0.0, 0), (0.36, 0.16, 0.22))
    b.on("boots", "hips").box((0, 0.06, 0), (0.37, 0.05, 0.23))  # belt
    b.on("gear", "chest").box((0, 0.06, 0.0), (0.41, 0.32, 0.28))
    b.on("gear", "spine").box((0, 0.06, 0.0), (0.37, 0.13, 0.26))
    if gear.get("plates"):
        b.on("gear", "chest").box((0, 0.08, 0.155), (0.32, 0.28, 0.04))
        b.on("gear", "chest").box((0, 0.21, 0.0), (0.2, 0.06, 0.3))  # collar
    front = 0.18 if gear.get("plates") else 0.16
    xs = {2: (-0.07, 0.07), 4: (-0.14, -0.05, 0.05, 0.14), 6: (-0.14, -0.05, 0.05, 0.14)}
    for x in xs[gear["pouches"]]:
        b.on("pouch", "chest").box((x, -0.02, front), (0.08, 0.11, 0.06))
    if gear["pouches"] >= 6:
        for x in (-0.2, 0.2):
            b.on("pouch", "hips").box((x, 0.02, 0.02), (0.06, 0.1, 0.12))
    if gear.get("backpack"):
        big = gear.get("radio")
        b.on("pouch", "chest").box((0, 0.04 if big else 0.08, -0.21 if big else -0.19),
                                   (0.32, 0.4 if big else 0.3, 0.16 if big else 0.12))
    if gear.get("radio"):
        b.on("boots", "chest").box((0.11, 0.46, -0.24), (0.012, 0.5, 0.012))

    for side, x in (("l", 1), ("r", -1)):
        b.on("uniform", "upper_arm_" + side).box((0, -0.14, 0), (0.11, 0.3, 0.11))
        b.on("uniform", "lower_arm_" + side).box((0, -0.125, 0), (0.095, 0.26, 0.095))
        b.on("gloves", "hand_" + side).box((0, -0.06, 0.0), (0.08, 0.11, 0.06))
        if gear.get("shoulder_pads"):
            b.on("gear", "upper_arm_" + side).box((x * 0.01, -0.04, 0), (0.14, 0.11, 0.14))
        if gear.get("bands"):
            b.on("accent", "upper_arm_" + side).box((0, -0.15, 0), (0.12, 0.05, 0.12))
        b.on("uniform", "upper_leg_" + side).box((0, -0.21, 0), (0.15, 0.45, 0.16))
        b.on("uniform", "lower_leg_" + side).box((0, -0.17, 0), (0.13, 0.36, 0.14))
        if gear.get("knee_pads"):
            b.on("gear", "lower_leg_" + side).box((0, -0.02, 0.07), (0.13, 0.11, 0.05))
        b.on("boots", "lower_leg_" + side).box((0, -0.36, 0.0), (0.14, 0.14, 0.15))
        b.on("boots", "foot_" + side).box((0, -0.045, 0.05), (0.13, 0.09, 0.27))

    # The carried rifle: grip at the weapon joint, barrel along +z; steel, with a stock, grip and
    # handguard of polymer (a recruit's of wood), the guns' own surfaces.
    steel = b.on("metal", "weapon", 10.0)
    wood = b.on("furniture", "weapon", 10.0)
    wood.box((0, -0.05, -0.04), (0.03, 0.1, 0.04), rot=euler(x=15))
    steel.box((0, 0.03, 0.06), (0.05, 0.08, 0.36))
    wood.box((0, 0.03, 0.3), (0.055, 0.06, 0.2))
    steel.cylinder((0, 0.04, 0.5), 0.012, 0.22, sides=6, rot=euler(x=90))
    wood.tapered((0, 0.0, -0.24), (0.04, 0.22), (0.04, 0.12), 0.1, shift=(0, 0.04))
    steel.box((0, 0.09, 0.04), (0.02, 0.04, 0.1))
    b.on("metal", "weapon_mag", 10.0).box((0, -0.07, 0.01), (0.035, 0.16, 0.07), rot=euler(x=12))


def lie_lift(body):
    """How far the back sticks out behind the hips: lying down, that is the height to lift."""
    torso = {rig.INDEX[n] for n in ("hips", "spine", "chest", "neck", "head")}
    low = 0.0
    for g in body.parts.values():
        for i in range(g.count()):
            if g.joints[4 * i] in torso:
                low = min(low, g.pos[3 * i + 2])
    return round(-low + 0.01, 3)


def write(t, path):
    body = Body()
    build(body, t)
    f = Gltf("Outpost tools/gen_models.py")
    camo_tex = f.texture(t["name"] + "_camo", texture_png(t["name"] + "_camo",
                                                          camo(t["camo"], 7 + len(t["name"])), 128))
    fabric = f.texture("fabric", texture_png("fabric"))
    white = (1.0, 1.0, 1.0)
    mats = {"uniform": ("uniform", white, camo_tex, 0.0, 0.95),
            "helmet": ("helmet", t["helmet"], fabric, 0.0, 0.7),
            "gear": ("vest", t["vest"], fabric, 0.0, 0.9),
            "pouch": ("pouches", tuple(c * 0.85 for c in t["vest"]), fabric, 0.0, 0.9),
            "skin": ("skin", SKIN, None, 0.0, 0.8),
            "mask": ("mask", (0.06, 0.06, 0.06), fabric, 0.0, 0.95),
            "boots": ("boots", BOOTS, None, 0.0, 0.8),
            "gloves": ("gloves", GLOVES, None, 0.0, 0.8),
            "lens": ("goggles", LENS, None, 0.2, 0.3),
            "accent": ("band", t.get("accent", white), None, 0.0, 0.8)}
    prims = []
    for key in sorted(body.parts):
        if key in ("metal", "furniture"):
            gun = "metal" if key == "metal" else t.get("furniture", "polymer")
            # seen small: the guns' colours and grain, without their bumps
            name = "rifle" if key == "metal" else "rifle_" + gun
            prims.append((gun_material(f, gun, bumps=False, name=name), body.parts[key]))
            continue
        name, color, tex, metallic, rough = mats[key]
        prims.append((f.material(name, color, tex, metallic, rough), body.parts[key]))
    mesh = f.mesh(t["name"], prims, skinned=True)

    first = len(f.doc["nodes"]) + 1
    node_of = {name: first + i for i, (name, _, _) in enumerate(rig.JOINTS)}
    f.node(t["name"], root=True, mesh=mesh, skin=0)
    for name, _, _ in rig.JOINTS:
        kids = [node_of[n] for n, parent, _ in rig.JOINTS if parent == name]
        fields = {"translation": [float(v) for v in rig.rest_offset(name)]}
        if kids:
            fields["children"] = kids
        f.node(name, root=rig.PARENT[name] is None, **fields)
    ibm = []
    for name, _, (x, y, z) in rig.JOINTS:
        ibm += [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1]
    f.doc["skins"] = [{"name": t["name"] + "_skin", "skeleton": node_of["root"],
                       "joints": [node_of[n] for n, _, _ in rig.JOINTS],
                       "inverseBindMatrices": f.accessor([float(v) for v in ibm], "MAT4")}]

    moving = ("root", "hips", "weapon", "weapon_mag")
    for clip, (keys, extras) in rig.clips(lie_lift(body)).items():
        times, per = rig.sample(keys)
        channels = []
        for name, _, _ in rig.JOINTS:
            trans, rots = per[name]
            channels.append((node_of[name], "rotation", times, [v for q in rots for v in q]))
            if name in moving:
                channels.append((node_of[name], "translation", times,
                                 [float(v) for p in trans for v in p]))
        f.animation(clip, channels, extras)
    f.doc["extras"] = {"tier": t["title"], "heightMetres": 1.9, "origin": "feet", "facing": "+z"}
    f.write(path)


def write_all(folder):
    out = []
    for t in TIERS + [FRIEND]:
        path = folder + "/" + t["name"] + ".glb"
        write(t, path)
        out.append(path)
    return out
