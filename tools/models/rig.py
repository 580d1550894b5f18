"""The soldier's skeleton and its clips, posed with two-bone reach for arms and legs.

The body stands with its feet at the origin, y up, facing +z; its left is +x. Every joint rests
unturned, so a pose is a set of local turns. The hands reach for points on the weapon and the
feet for points on the ground, so the hands stay on the gun and the planted foot does not slide
while the clip plays at its stated ground speed.
"""
import math

from .geom import (IDENTITY, add, axis_angle, cross, dot, euler, from_to, length, qinv, qmul,
                   qnorm, qrot, scale, sub, unit)

# name, parent, rest position in model space (metres)
JOINTS = [
    ("root", None, (0, 0, 0)),
    ("hips", "root", (0, 0.98, 0)),
    ("spine", "hips", (0, 1.08, 0)),
    ("chest", "spine", (0, 1.26, 0)),
    ("neck", "chest", (0, 1.5, 0)),
    ("head", "neck", (0, 1.58, 0)),
    ("shoulder_l", "chest", (0.1, 1.44, 0)),
    ("upper_arm_l", "shoulder_l", (0.22, 1.44, 0)),
    ("lower_arm_l", "upper_arm_l", (0.22, 1.16, 0)),
    ("hand_l", "lower_arm_l", (0.22, 0.91, 0)),
    ("shoulder_r", "chest", (-0.1, 1.44, 0)),
    ("upper_arm_r", "shoulder_r", (-0.22, 1.44, 0)),
    ("lower_arm_r", "upper_arm_r", (-0.22, 1.16, 0)),
    ("hand_r", "lower_arm_r", (-0.22, 0.91, 0)),
    ("upper_leg_l", "hips", (0.1, 0.95, 0)),
    ("lower_leg_l", "upper_leg_l", (0.1, 0.52, 0)),
    ("foot_l", "lower_leg_l", (0.1, 0.09, 0)),
    ("upper_leg_r", "hips", (-0.1, 0.95, 0)),
    ("lower_leg_r", "upper_leg_r", (-0.1, 0.52, 0)),
    ("foot_r", "lower_leg_r", (-0.1, 0.09, 0)),
    ("weapon", "chest", (-0.06, 1.18, 0.32)),
    ("weapon_mag", "weapon", (-0.06, 1.13, 0.42)),
]
INDEX = {name: i for i, (name, _, _) in enumerate(JOINTS)}
REST = {name: pos for name, _, pos in JOINTS}
PARENT = {name: parent for name, parent, _ in JOINTS}


def rest_offset(name):
    parent = PARENT[name]
    return REST[name] if parent is None else sub(REST[name], REST[parent])


def _bone(a, b):
    return length(sub(REST[b], REST[a]))


ARM = (_bone("upper_arm_r", "lower_arm_r"), _bone("lower_arm_r", "hand_r"))
LEG = (_bone("upper_leg_r", "lower_leg_r"), _bone("lower_leg_r", "foot_r"))
DOWN = (0, -1, 0)


def reach(start, target, lengths, pole):
    """Two-bone reach from start to target, bending toward pole: the two bone directions."""
    a, b = lengths
    to = sub(target, start)
    d = min(max(length(to), abs(a - b) + 1e-4), a + b - 1e-4)
    u = unit(to)
    w = unit(sub(pole, scale(u, dot(pole, u))))
    cos_a = (a * a + d * d - b * b) / (2 * a * d)
    sin_a = math.sqrt(max(0.0, 1 - cos_a * cos_a))
    elbow = add(start, scale(add(scale(u, cos_a), scale(w, sin_a)), a))
    end = add(start, scale(u, d))
    return unit(sub(elbow, start)), unit(sub(end, elbow))


def limb_turns(start, target, lengths, pole, end_turn):
    """Local turns of upper, lower and end joints whose rest direction is straight down.

    start, target, pole and end_turn are in the frame of the limb's parent."""
    d1, d2 = reach(start, target, lengths, pole)
    q1 = from_to(DOWN, d1)
    q2 = from_to(DOWN, qrot(qinv(q1), d2))
    q3 = qmul(qinv(qmul(q1, q2)), end_turn)
    return q1, q2, q3


# Points on the weapon, in the weapon joint's frame: where the wrists sit.
GRIP_R = (0.0, -0.02, -0.06)
GRIP_L = (0.0, -0.02, 0.26)
MAG_HOLD = (0.0, -0.1, 0.04)


class Pose:
    """One key: hips offset and turns, torso turns, the weapon's place and the limb targets."""

    def __init__(self, **kw):
        self.root_t = kw.get("root_t", (0, 0, 0))
        self.root_q = kw.get("root_q", IDENTITY)
        self.hips_dy = kw.get("hips_dy", 0.0)
        self.hips_q = kw.get("hips_q", IDENTITY)
        self.spine_q = kw.get("spine_q", IDENTITY)
        self.chest_q = kw.get("chest_q", IDENTITY)
        self.neck_q = kw.get("neck_q", IDENTITY)
        self.head_q = kw.get("head_q", IDENTITY)
        self.weapon_t = kw.get("weapon_t", LOW_READY[0])
        self.weapon_q = kw.get("weapon_q", LOW_READY[1])
        self.mag_t = kw.get("mag_t", (0, 0, 0))
        self.mag_q = kw.get("mag_q", IDENTITY)
        self.left_hand = kw.get("left_hand", "grip")  # "grip", "mag" or a turn list for limp arms
        self.right_hand = kw.get("right_hand", "grip")
        self.feet = kw.get("feet", ((0.1, 0.09, 0.0), (-0.1, 0.09, 0.0)))  # in root frame
        self.foot_q = kw.get("foot_q", (IDENTITY, IDENTITY))

    def turns(self):
        """Local (translation, rotation) of every joint."""
        out = {name: (rest_offset(name), IDENTITY) for name in INDEX}
        out["root"] = (self.root_t, self.root_q)
        hips_t = add(rest_offset("hips"), (0, self.hips_dy, 0))
        out["hips"] = (hips_t, self.hips_q)
        for name, q in (("spine", self.spine_q), ("chest", self.chest_q), ("neck", self.neck_q),
                        ("head", self.head_q)):
            out[name] = (rest_offset(name), q)
        weapon_t = add(rest_offset("weapon"), self.weapon_t)
        out["weapon"] = (weapon_t, self.weapon_q)
        out["weapon_mag"] = (add(rest_offset("weapon_mag"), self.mag_t), self.mag_q)
        mag_base = sub(REST["weapon_mag"], REST["weapon"])
        for side, hand, pole in (("l", self.left_hand, (1.0, -1.0, -0.4)),
                                 ("r", self.right_hand, (-1.0, -1.0, -0.6))):
            start = sub(REST["upper_arm_" + side], REST["chest"])
            if isinstance(hand, tuple):
                q1, q2, q3 = hand
            else:
                if hand == "mag":
                    point = add(add(mag_base, self.mag_t), qrot(self.mag_q, MAG_HOLD))
                else:
                    point = GRIP_L if side == "l" else GRIP_R
                target = add(weapon_t, qrot(self.weapon_q, point))
                q1, q2, q3 = limb_turns(start, target, ARM, pole, self.weapon_q)
            out["upper_arm_" + side] = (rest_offset("upper_arm_" + side), q1)
            out["lower_arm_" + side] = (rest_offset("lower_arm_" + side), q2)
            out["hand_" + side] = (rest_offset("hand_" + side), q3)
        # Legs reach from the hip joints, in the hips' frame, for the feet in the root frame.
        for i, side in enumerate(("l", "r")):
            start = rest_offset("upper_leg_" + side)
            target = qrot(qinv(self.hips_q), sub(self.feet[i], hips_t))
            end_turn = qmul(qinv(self.hips_q), self.foot_q[i])
            q1, q2, q3 = limb_turns(start, target, LEG, qrot(qinv(self.hips_q), (0, 0, 1)), end_turn)
            out["upper_leg_" + side] = (rest_offset("upper_leg_" + side), q1)
            out["lower_leg_" + side] = (rest_offset("lower_leg_" + side), q2)
            out["foot_" + side] = (rest_offset("foot_" + side), q3)
        return out


# Weapon joint (offset from its rest place, turn) for the ways a rifle is carried.
LOW_READY = ((0.02, -0.02, -0.04), euler(x=18, y=-8))
AIMED = ((0.02, 0.2, -0.08), euler(x=-1))


def _lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def stride(phase, speed, period, stance, lift, side_x):
    """Where a foot is at a phase (0 to 1) of a cycle that moves the body at speed."""
    travel = speed * period * stance  # ground the foot covers under the body while planted
    if phase < stance:
        z = travel / 2 - travel * phase / stance
        y = 0.09
    else:
        s = (phase - stance) / (1 - stance)
        z = -travel / 2 + travel * (0.5 - 0.5 * math.cos(math.pi * s))
        y = 0.09 + lift * math.sin(math.pi * s)
    return (side_x, y, z)


def locomotion(speed, period, stance, lift, lean, drop, keys=12):
    """Keys of one stride (left and right step) at speed metres per second."""
    out = []
    for k in range(keys + 1):
        p = k / keys
        feet = (stride(p % 1.0, speed, period, stance, lift, 0.1),
                stride((p + 0.5) % 1.0, speed, period, stance, lift, -0.1))
        bob = drop + 0.025 * math.cos(4 * math.pi * p)
        sway = 4 * math.sin(2 * math.pi * p)
        out.append((p * period, Pose(feet=feet, hips_dy=-bob, hips_q=euler(y=sway),
                                     spine_q=euler(x=lean, y=-sway * 0.6),
                                     chest_q=euler(y=-sway * 0.4))))
    return out


WALK_SPEED, WALK_PERIOD = 1.5, 1.0
RUN_SPEED, RUN_PERIOD = 4.0, 0.7


def clips(lie_lift):
    """name -> (keys, extras). lie_lift raises the body lying on its back clear of the ground."""
    c = {}
    c["idle"] = ([(t, Pose(chest_q=euler(x=1.5 * math.sin(2 * math.pi * t / 2.4)),
                           head_q=euler(y=10 * math.sin(2 * math.pi * t / 2.4))))
                  for t in (0, 0.6, 1.2, 1.8, 2.4)], {"loop": True})
    c["walk"] = (locomotion(WALK_SPEED, WALK_PERIOD, 0.6, 0.1, 4, 0.05),
                 {"loop": True, "groundSpeed": WALK_SPEED, "stridePeriod": WALK_PERIOD,
                  "strideLength": WALK_SPEED * WALK_PERIOD})
    c["run"] = (locomotion(RUN_SPEED, RUN_PERIOD, 0.38, 0.2, 14, 0.1),
                {"loop": True, "groundSpeed": RUN_SPEED, "stridePeriod": RUN_PERIOD,
                 "strideLength": RUN_SPEED * RUN_PERIOD})
    crouch = dict(hips_dy=-0.42, hips_q=euler(x=8), spine_q=euler(x=14),
                  feet=((0.14, 0.09, 0.12), (-0.12, 0.09, -0.22)), head_q=euler(x=-14))
    c["crouch"] = ([(t, Pose(chest_q=euler(x=1.5 * math.sin(math.pi * t)), **crouch))
                    for t in (0, 0.5, 1.0, 1.5, 2.0)], {"loop": True})
    aim = dict(weapon_t=AIMED[0], weapon_q=AIMED[1], head_q=euler(x=8, y=-6), chest_q=euler(y=-4))
    c["aim"] = ([(t, Pose(spine_q=euler(x=0.8 * math.sin(math.pi * t)), **aim))
                 for t in (0, 0.5, 1.0, 1.5, 2.0)], {"loop": True})
    kick = dict(aim, weapon_t=add(AIMED[0], (0, 0.015, -0.05)), weapon_q=euler(x=-7))
    c["fire"] = ([(0, Pose(**aim)), (0.04, Pose(**kick)), (0.18, Pose(**aim))], {"loop": True})
    tilt = euler(x=-10, z=25)
    out_mag = dict(weapon_q=tilt, left_hand="mag", mag_t=(0, -0.05, 0.0))
    away = dict(weapon_q=tilt, left_hand="mag", mag_t=(0.12, -0.35, -0.05), mag_q=euler(x=30))
    c["reload"] = ([(0, Pose()), (0.3, Pose(weapon_q=tilt)), (0.6, Pose(**out_mag)),
                    (0.9, Pose(**away)), (1.3, Pose(**away)), (1.6, Pose(**out_mag)),
                    (1.75, Pose(weapon_q=tilt, left_hand="mag")), (2.0, Pose())], {})
    c["hit"] = ([(0, Pose()), (0.08, Pose(spine_q=euler(x=-14, y=10), head_q=euler(x=-20),
                                          hips_dy=-0.03, weapon_q=euler(x=30, y=-15))),
                 (0.4, Pose())], {})
    limp_l = (euler(z=60, x=-20), euler(x=-20), IDENTITY)
    limp_r = (euler(z=-70, x=-30), euler(x=-10), IDENTITY)
    fall_mid = Pose(root_q=euler(x=-40), root_t=(0, 0, -0.2), hips_dy=-0.25, spine_q=euler(x=-10),
                    feet=((0.14, 0.15, 0.35), (-0.14, 0.1, 0.25)), weapon_q=euler(x=50, y=-40),
                    head_q=euler(x=-20))
    lying = Pose(root_q=euler(x=-90), root_t=(0, lie_lift, -0.3), hips_dy=0.0,
                 feet=((0.2, 0.09, 0.05), (-0.16, 0.09, 0.0)), head_q=euler(y=25),
                 left_hand=limp_l, right_hand=limp_r, weapon_t=(-0.3, -0.1, -0.2),
                 weapon_q=euler(y=-70, z=80))
    c["die"] = ([(0, Pose()), (0.1, Pose(spine_q=euler(x=-12), head_q=euler(x=-25))),
                 (0.55, fall_mid), (1.0, lying), (1.3, lying)], {"endsLying": True})
    return c


def sample(keys):
    """Per joint, (times, translations, rotations) over a clip's keys."""
    times = [float(t) for t, _ in keys]
    per = {name: ([], []) for name in INDEX}
    prev = {}
    for _, pose in keys:
        for name, (t, q) in pose.turns().items():
            q = qnorm(q)
            # Keep neighbouring keys in one hemisphere so interpolation takes the short way.
            if name in prev and dot(prev[name], q) < 0:
                q = tuple(-v for v in q)
            prev[name] = q
            per[name][0].append(t)
            per[name][1].append(q)
    return times, per
