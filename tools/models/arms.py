"""The player's arms as seen in first person: sleeves in the friends' blue camouflage, gloves.

One skinned mesh of two arms on seven joints, and for each gun of the shop the clips that gun
plays in hand, named "<clip>_<gun number>" (idle_05, fire_05, reload_05, switch_05, sprint_05).
The model's origin is the gun's grip, as the gun's own is: drawn at the same place and played
with the same clip and time as the gun, the right hand holds its grip and the other hand its
handguard (or wraps the first round a pistol's grip) while the gun kicks, tilts and is raised,
and on a reload the other hand takes the magazine out and puts it back. The hands reach for
those points with two-bone reach from shoulders behind and below the view.
"""
import math

from . import guns
from .geom import (Geometry, Shape, add, cross, euler, from_basis, lerp, look, qinv, qmul,
                   qnorm, qrot, sample_keys, scale, slerp, sub, unit)
from .glb import Gltf
from .rig import reach
from .soldier import FRIEND
from .textures import camo, texture_png

UPPER, FORE = 0.34, 0.31  # metres from shoulder to elbow, elbow to wrist
SIDES = ("l", "r")
JOINTS = ["root"] + ["%s_%s" % (part, side) for side in SIDES
                     for part in ("upper_arm", "lower_arm", "hand")]
INDEX = {name: i for i, name in enumerate(JOINTS)}
# Shoulders in the gun's space (the player's view is 0.21 m left of the grip, 0.14 m above it and
# 0.46 m behind: tools/flowdata/player.py): below the view, so that only forearms and hands come
# into it. The other arm's shoulder is as far behind the hand it supports as a long gun needs.
RIGHT_SHOULDER = (-0.05, -0.1, -0.48)
LEFT_SHOULDER_X, LEFT_SHOULDER_Y, LEFT_REACH = -0.3, -0.14, 0.48
# Elbows bend down and out.
POLES = {"l": (-1.0, -1.0, -0.3), "r": (1.0, -1.2, -0.3)}
KEYS_PER_SECOND = {"reload": 15, "switch": 20, "sprint": 15}
# coyote-brown gloves, which a dark gun stands out against
GLOVE, PAD, WATCH = (0.52, 0.43, 0.31), (0.2, 0.17, 0.13), (0.05, 0.05, 0.05)


def rest(name):
    """Where a joint rests, in model space: the arms straight ahead from their shoulders."""
    if name == "root":
        return (0.0, 0.0, 0.0)
    part, side = name.rsplit("_", 1)
    shoulder = RIGHT_SHOULDER if side == "r" else (LEFT_SHOULDER_X, LEFT_SHOULDER_Y, -0.42)
    along = {"upper_arm": 0.0, "lower_arm": UPPER, "hand": UPPER + FORE}[part]
    return add(shoulder, (0.0, 0.0, along))


def parent(name):
    part, side = name.rsplit("_", 1)
    return {"upper_arm": "root", "lower_arm": "upper_arm_" + side, "hand": "lower_arm_" + side}[part]


class Body:
    def __init__(self):
        self.parts = {}

    def on(self, material, joint, uv_rate=4.0):
        g = self.parts.setdefault(material, Geometry())
        return Shape(g, INDEX[joint], uv_rate, at=rest(joint))


def glove(b, side):
    """A gloved hand closed round something about 3 cm thick: the wrist at the joint, the
    fingers' root knuckles 9 cm along z, the back of the hand up (+y), the thumb toward -x on
    the right hand and +x on the left. The closed fingers leave a gap under the palm, 2.5 to
    5.5 cm below the wrist's line and 6 to 11 cm along it."""
    thumb = -1 if side == "r" else 1
    j = "hand_" + side
    g = b.on("glove", j, 20.0)
    g.cylinder((0, 0, -0.005), 0.037, 0.05, sides=8, rot=euler(x=90))
    g.tapered((0, 0, 0.045), (0.078, 0.032), (0.086, 0.03), 0.09, rot=euler(x=90))  # palm
    for i, (x, length) in enumerate(((-0.031, 0.028), (-0.011, 0.031), (0.01, 0.03),
                                     (0.03, 0.025))):
        x *= -thumb  # the index finger next to the thumb
        g.box((x, -0.006, 0.092 + length / 2), (0.019, 0.024, length), rot=euler(x=35))
        g.box((x, -0.036, 0.098 + length * 0.6), (0.018, 0.036, 0.022), rot=euler(x=75))
        g.box((x, -0.06, 0.078 + length * 0.5), (0.017, 0.018, 0.03), rot=euler(x=160))
    g.box((thumb * 0.048, -0.018, 0.055), (0.022, 0.024, 0.06), rot=euler(y=-thumb * 35, x=25))
    b.on("pad", j, 20.0).box((0, 0.019, 0.078), (0.08, 0.012, 0.03))  # padded knuckles
    if side == "l":
        b.on("watch", j, 20.0).box((0, 0.03, -0.02), (0.045, 0.012, 0.035))


def build(b):
    for side in SIDES:
        b.on("sleeve", "upper_arm_" + side).cylinder((0, 0, UPPER / 2), 0.052, UPPER, sides=8,
                                                     rot=euler(x=90), top_radius=0.047)
        fore = b.on("sleeve", "lower_arm_" + side)
        fore.cylinder((0, 0, FORE / 2 - 0.02), 0.047, FORE - 0.04, sides=8, rot=euler(x=90),
                      top_radius=0.04)
        fore.cylinder((0, 0, FORE - 0.035), 0.045, 0.045, sides=8, rot=euler(x=90))  # the cuff
        glove(b, side)


# Where a hand holds, in its own space: the middle of its palm's inner face, on the thing held.
PALM = (0.0, -0.018, 0.06)


def grip_hand(grip):
    """(wrist, turn) of the right hand round a grip: fingers across its front, the back of
    the hand to the right, knuckles down its length."""
    middle, tilt = grip
    a = math.radians(tilt)
    x, y, z = (0.0, -math.cos(a), -math.sin(a)), (1.0, 0.0, 0.0), (0.0, -math.sin(a), math.cos(a))
    return place(from_basis(x, y, z), add(middle, (0.017, 0.0, 0.0)))


def wrap_hand(grip):
    """(wrist, turn) of the left hand round a pistol's grip, over the right hand's fingers."""
    middle, tilt = grip
    a = math.radians(tilt)
    x, y, z = (0.0, math.cos(a), math.sin(a)), (-1.0, 0.0, 0.0), (0.0, -math.sin(a), math.cos(a))
    return place(from_basis(x, y, z), add(middle, (-0.03, -0.012, 0.018)))


def under_hand(point):
    """(wrist, turn) of the left hand with its palm up under `point`, fingers round to the
    right."""
    y = unit((-0.35, -1.0, 0.0))
    z = unit((1.0, -0.35, 0.0))
    return place(from_basis(cross(y, z), y, z), point)


def place(turn, contact):
    return sub(contact, qrot(turn, PALM)), turn


def on_gun(gun, hand):
    """A hand held in the gun's space, moved with the gun's (translation, turn)."""
    (t, q), (w, r) = gun, hand
    return add(t, qrot(q, w)), qmul(q, r)


def blend(a, b, u):
    u = u * u * (3 - 2 * u)
    return lerp(a[0], b[0], u), slerp(a[1], b[1], u)


def mag_hold(mag):
    """Where a hand takes a magazine, in its own space: a third of the way up from its bottom,
    at its middle."""
    pts = [g.pos[i:i + 3] for g in mag.geo.values() for i in range(0, len(g.pos), 3)]
    low, high = min(p[1] for p in pts), max(p[1] for p in pts)
    return (sum(p[0] for p in pts) / len(pts), low + (high - low) / 3,
            sum(p[2] for p in pts) / len(pts))


class Gun:
    """What the arms need of one gun: its clips' keys and where the hands go on it."""

    def __init__(self, index):
        name, _, reload_s, rate, kick = guns.GUNS[index]
        body, mag, self.mag_at = guns.build(index)
        self.keys, self.mag_keys, _ = guns.clips(reload_s, rate, kick)
        self.reload = reload_s
        self.right = grip_hand(body.grip)
        kind, point = body.support
        self.left = wrap_hand(body.grip) if kind == "wrap" else under_hand(point)
        self.support_z = body.grip[0][2] if kind == "wrap" else point[2]
        self.mag_hold = under_hand(mag_hold(mag))

    def left_shoulder(self):
        return (LEFT_SHOULDER_X, LEFT_SHOULDER_Y, max(-0.42, self.support_z - LEFT_REACH))

    def mag_place(self, t):
        """The magazine's place on the gun at a time of the reload."""
        keys = [(k[0], k[1], (0.0, 0.0, 0.0, 1.0)) for k in self.mag_keys]
        return add(self.mag_at, sample_keys(keys, t)[0])

    def left_hand(self, clip, t, gun):
        held = on_gun(gun, self.left)
        if clip != "reload":
            return held
        r = self.reload
        w, q = self.mag_hold
        on_mag = on_gun(gun, (add(self.mag_place(t), w), q))
        for start, end, a, b in ((0.1, 0.2, held, on_mag), (0.78, 0.92, on_mag, held)):
            if start * r <= t <= end * r:
                return blend(a, b, (t / r - start) / (end - start))
        return on_mag if 0.2 * r < t < 0.78 * r else held


def arm_turns(shoulder, wrist, hand_turn, pole):
    """World turns of upper arm, forearm and hand reaching from the shoulder to the wrist."""
    d1, d2 = reach(shoulder, wrist, (UPPER, FORE), pole)
    elbow = add(shoulder, scale(d1, UPPER))
    if math.dist(add(elbow, scale(d2, FORE)), wrist) > 1e-3:
        raise ValueError("a hand cannot reach %s from %s" % (wrist, shoulder))
    # the forearm turns with the hand about its length, so that the cuff meets the glove
    up = qrot(hand_turn, (0.0, 1.0, 0.0))
    return look(d1, up), look(d2, up), hand_turn


def pose(gun, clip, t):
    """Local (translation, turn) of every joint at time t of a gun's clip."""
    at = sample_keys(gun.keys[clip], t)
    hands = {"r": on_gun(at, gun.right), "l": gun.left_hand(clip, t, at)}
    shoulders = {"r": RIGHT_SHOULDER, "l": gun.left_shoulder()}
    out = {"root": ((0.0, 0.0, 0.0), (0.0, 0.0, 0.0, 1.0))}
    for side in SIDES:
        wrist, turn = hands[side]
        upper, fore, hand = arm_turns(shoulders[side], wrist, turn, POLES[side])
        out["upper_arm_" + side] = (shoulders[side], upper)
        out["lower_arm_" + side] = ((0.0, 0.0, UPPER), qmul(qinv(upper), fore))
        out["hand_" + side] = ((0.0, 0.0, FORE), qmul(qinv(fore), hand))
    return out


def key_times(gun, clip):
    """The gun's own keys and more between them where the hands' paths curve: a reach follows
    a gun moving straight only roughly, and the other hand's trip to the magazine is curved."""
    keys = gun.keys[clip]
    length = keys[-1][0]
    n = max(4, math.ceil(length * KEYS_PER_SECOND.get(clip, 0)))
    times = {round(length * k / n, 4) for k in range(n + 1)} | {round(k[0], 4) for k in keys}
    if clip == "reload":
        times |= {round(gun.reload * f, 4) for f in (0.1, 0.2, 0.78, 0.92)}
    return sorted(times)


def write(path):
    body = Body()
    build(body)
    f = Gltf("Outpost tools/gen_models.py")
    camo_name = FRIEND["name"] + "_camo"
    sleeve = f.texture(camo_name, texture_png(camo_name, camo(FRIEND["camo"],
                                                             7 + len(FRIEND["name"])), 128))
    fabric = f.texture("fabric", texture_png("fabric"))
    mats = {"sleeve": ("sleeve", (1.0, 1.0, 1.0), sleeve, 0.0, 0.95),
            "glove": ("glove", GLOVE, fabric, 0.0, 0.85),
            "pad": ("knuckle_pad", PAD, fabric, 0.0, 0.8),
            "watch": ("watch", WATCH, None, 0.3, 0.4)}
    prims = [(f.material(*mats[k]), body.parts[k]) for k in sorted(body.parts)]
    mesh = f.mesh("arms", prims, skinned=True)
    first = len(f.doc["nodes"]) + 1
    node_of = {name: first + i for i, name in enumerate(JOINTS)}
    f.node("arms", root=True, mesh=mesh, skin=0)
    for name in JOINTS:
        kids = [node_of[n] for n in JOINTS if n != "root" and parent(n) == name]
        p = rest(name) if name == "root" or parent(name) == "root" else sub(rest(name),
                                                                           rest(parent(name)))
        fields = {"translation": [float(v) for v in p]}
        if kids:
            fields["children"] = kids
        f.node(name, root=name == "root", **fields)
    ibm = []
    for name in JOINTS:
        x, y, z = rest(name)
        ibm += [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1]
    f.doc["skins"] = [{"name": "arms_skin", "skeleton": node_of["root"],
                       "joints": [node_of[n] for n in JOINTS],
                       "inverseBindMatrices": f.accessor([float(v) for v in ibm], "MAT4")}]
    for index in range(len(guns.GUNS)):
        gun = Gun(index)
        for clip in guns.CLIPS:
            times = key_times(gun, clip)
            poses = [pose(gun, clip, t) for t in times]
            channels = []
            for name in JOINTS[1:]:
                rots, prev = [], None
                for p in poses:
                    q = qnorm(p[name][1])
                    if prev is not None and sum(a * b for a, b in zip(q, prev)) < 0:
                        q = tuple(-v for v in q)
                    rots.append(q)
                    prev = q
                channels.append((node_of[name], "rotation", times, [v for q in rots for v in q]))
            # the other shoulder sits where the gun's length asks, the same through a clip
            shoulder = [float(v) for v in poses[0]["upper_arm_l"][0]]
            channels.append((node_of["upper_arm_l"], "translation", [times[0], times[-1]],
                             shoulder * 2))
            f.animation("%s_%02d" % (clip, index), channels,
                        {"loop": clip in guns.LOOPS, "gun": index})
    f.doc["extras"] = {"origin": "grip", "facing": "+z", "gunClips": list(guns.CLIPS)}
    f.write(path)
    return path


def write_all(folder):
    return [write(folder + "/arms.glb")]
