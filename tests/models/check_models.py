#!/usr/bin/env python3
"""The shipped models keep their contract with the renderer and match their generator.

Reads the .glb files under data/models with a reader of its own: file names, skins, clips and
what they do (the walk's planted foot moves at the stated ground speed, the death ends lying
down, the magazine leaves and comes back, the first-person hands stay on each gun as it moves),
textures fit for mipmaps and of a size a phone takes, props at their stated size, and the
scenery clear of the battlefields' ground and solids.
"""
import filecmp
import json
import math
import os
import struct
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
MODELS = os.path.join(ROOT, "data", "models")
SOLDIERS = ["soldier_foe_%d" % i for i in range(1, 6)] + ["soldier_friend"]
SOLDIER_CLIPS = {"idle", "walk", "run", "crouch", "aim", "fire", "reload", "hit", "die"}
GUN_CLIPS = {"idle", "fire", "reload", "switch", "sprint"}
sys.path.insert(0, os.path.join(ROOT, "tools"))
from models.textures import PHONE_MAX_SIDE  # noqa: E402

PROPS = ["wall", "sandbags", "crate", "barrel", "tent", "watchtower", "hut", "fence", "pine",
         "rock", "snowbank", "ground_sand", "ground_snow", "outer_wall"]


class Glb:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        magic, version, total = struct.unpack_from("<4sII", data)
        assert magic == b"glTF" and version == 2 and total == len(data), path
        n, kind = struct.unpack_from("<I4s", data, 12)
        assert kind == b"JSON"
        self.doc = json.loads(data[20:20 + n])
        bn, kind = struct.unpack_from("<I4s", data, 20 + n)
        assert kind == b"BIN\0"
        self.bin = data[28 + n:28 + n + bn]

    def read(self, index):
        a = self.doc["accessors"][index]
        view = self.doc["bufferViews"][a["bufferView"]]
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[a["type"]]
        fmt = {5126: "f", 5121: "B", 5122: "h", 5123: "H"}[a["componentType"]]
        flat = struct.unpack_from("<%d%s" % (a["count"] * width, fmt), self.bin,
                                  view["byteOffset"] + a.get("byteOffset", 0))
        if a.get("normalized"):
            top = {5121: 255.0, 5122: 32767.0, 5123: 65535.0}[a["componentType"]]
            flat = [max(v / top, -1.0) for v in flat]
        return [tuple(flat[i * width:(i + 1) * width]) for i in range(a["count"])]

    def node(self, name):
        return next(i for i, n in enumerate(self.doc["nodes"]) if n.get("name") == name)

    def clip(self, name):
        return next(a for a in self.doc["animations"] if a["name"] == name)

    def track(self, clip, node, path):
        """(times, values) of one channel of a clip."""
        a = self.clip(clip)
        for ch in a["channels"]:
            if ch["target"] == {"node": node, "path": path}:
                s = a["samplers"][ch["sampler"]]
                return [t[0] for t in self.read(s["input"])], self.read(s["output"])
        return None

    def at(self, clip, node, path, t):
        """A node's translation or turn at time t of a clip (its rest value without a track),
        linear between keys as the game plays them, turns along the shorter arc."""
        track = self.track(clip, node, path)
        if track is None:
            return tuple(self.doc["nodes"][node].get(path, (0, 0, 0, 1) if path == "rotation"
                                                     else (0, 0, 0)))
        times, values = track
        k = max(0, min(len(times) - 2, sum(1 for x in times if x <= t) - 1))
        u = min(1.0, max(0.0, (t - times[k]) / max(times[k + 1] - times[k], 1e-9)))
        a, b = values[k], values[k + 1]
        if path != "rotation":
            return tuple(x + (y - x) * u for x, y in zip(a, b))
        if sum(x * y for x, y in zip(a, b)) < 0:
            b = tuple(-y for y in b)
        q = tuple(x + (y - x) * u for x, y in zip(a, b))  # near enough to a slerp at 30 keys/s
        n = math.sqrt(sum(x * x for x in q))
        return tuple(x / n for x in q)

    def place(self, clip, node, t):
        """A node's (world position, world turn) at time t of a clip."""
        chain = []
        i = node
        parents = {c: p for p, n in enumerate(self.doc["nodes"]) for c in n.get("children", [])}
        while i is not None:
            chain.append(i)
            i = parents.get(i)
        pos, turn = (0.0, 0.0, 0.0), (0.0, 0.0, 0.0, 1.0)
        for i in reversed(chain):
            t_local, q_local = self.at(clip, i, "translation", t), self.at(clip, i, "rotation", t)
            pos = tuple(a + b for a, b in zip(rotate(turn, t_local), pos))
            turn = qmul(turn, q_local)
        return pos, turn

    def world(self, clip, key):
        """Node index -> world position at one key index of a clip (all tracks share keys)."""
        pose = {}
        for ch in self.clip(clip)["channels"]:
            s = self.clip(clip)["samplers"][ch["sampler"]]
            pose[(ch["target"]["node"], ch["target"]["path"])] = self.read(s["output"])[key]
        out = {}

        def visit(i, pq, pt):
            n = self.doc["nodes"][i]
            q = pose.get((i, "rotation"), n.get("rotation", (0, 0, 0, 1)))
            t = pose.get((i, "translation"), n.get("translation", (0, 0, 0)))
            wt = tuple(a + b for a, b in zip(rotate(pq, t), pt))
            out[i] = wt
            for c in n.get("children", []):
                visit(c, qmul(pq, q), wt)

        for r in self.doc["scenes"][self.doc.get("scene", 0)]["nodes"]:
            visit(r, (0, 0, 0, 1), (0, 0, 0))
        return out


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def rotate(q, v):
    r = qmul(qmul(q, (v[0], v[1], v[2], 0.0)), (-q[0], -q[1], -q[2], q[3]))
    return r[:3]


def inverse(q):
    return (-q[0], -q[1], -q[2], q[3])


def in_frame(place, point):
    """A world point in the frame of a (position, turn)."""
    pos, turn = place
    return rotate(inverse(turn), tuple(a - b for a, b in zip(point, pos)))


# Written by the renderer's own tool (outpost_figure), with a check of its own beside it.
NOT_GENERATED = {"figure.glb"}


def files():
    for d, _, names in os.walk(MODELS):
        for n in names:
            rel = os.path.relpath(os.path.join(d, n), MODELS)
            if rel not in NOT_GENERATED:
                yield rel


class Generator(unittest.TestCase):
    def test_committed_models_are_what_the_generator_writes(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, os.path.join(ROOT, "tools", "gen_models.py"), out],
                           check=True, stdout=subprocess.DEVNULL)
            made = sorted(os.path.relpath(os.path.join(d, n), out)
                          for d, _, ns in os.walk(out) for n in ns)
            self.assertEqual(made, sorted(files()), "run tools/gen_models.py and commit")
            for rel in made:
                self.assertTrue(filecmp.cmp(os.path.join(out, rel), os.path.join(MODELS, rel),
                                            shallow=False), rel + " differs: regenerate")

    def test_names_and_size_on_disk(self):
        want = ({s + ".glb" for s in SOLDIERS} | {"guns/gun_%02d.glb" % i for i in range(11)} |
                {"props/%s.glb" % p for p in PROPS} | {"arms/arms.glb"} |
                {"scenery/%s_%s.glb" % (b, k) for b in ("desert", "snow") for k in ("land", "marks")})
        self.assertLessEqual(want, set(files()))
        total = sum(os.path.getsize(os.path.join(MODELS, f)) for f in files())
        self.assertLess(total, 4 << 20)


class Soldiers(unittest.TestCase):
    def test_one_skinned_mesh_with_a_bounded_skeleton_and_sound_weights(self):
        for name in SOLDIERS:
            with self.subTest(name):
                g = Glb(os.path.join(MODELS, name + ".glb"))
                meshes = [n for n in g.doc["nodes"] if "mesh" in n]
                self.assertEqual(len(meshes), 1)
                self.assertIn("skin", meshes[0])
                joints = g.doc["skins"][meshes[0]["skin"]]["joints"]
                self.assertTrue(15 <= len(joints) <= 64, len(joints))
                names = {g.doc["nodes"][j]["name"] for j in joints}
                self.assertLessEqual({"hips", "spine", "chest", "neck", "head", "upper_arm_l",
                                      "hand_r", "upper_leg_l", "foot_r"}, names)
                for prim in g.doc["meshes"][meshes[0]["mesh"]]["primitives"]:
                    js = g.read(prim["attributes"]["JOINTS_0"])
                    ws = g.read(prim["attributes"]["WEIGHTS_0"])
                    for j, w in zip(js, ws):
                        self.assertAlmostEqual(sum(w), 1.0, places=5)
                        self.assertTrue(all(x >= 0 for x in w) and max(j) < len(joints))

    def test_clips_and_what_they_do(self):
        for name in SOLDIERS:
            with self.subTest(name):
                g = Glb(os.path.join(MODELS, name + ".glb"))
                self.assertEqual({a["name"] for a in g.doc["animations"]}, SOLDIER_CLIPS)
                head, root = g.node("head"), g.node("root")
                self.assertGreater(g.world("idle", 0)[head][1], 1.5)
                last = len(g.track("die", root, "rotation")[0]) - 1
                lying = g.world("die", last)
                self.assertLess(lying[head][1], 0.5, "the death ends lying on the ground")
                self.assertGreater(lying[head][1], 0.0)
                self.assertLess(g.world("crouch", 0)[head][1], 1.35)

    def test_walk_and_run_plant_the_foot_at_their_ground_speed(self):
        g = Glb(os.path.join(MODELS, "soldier_foe_1.glb"))
        foot = g.node("foot_l")
        for clip in ("walk", "run"):
            with self.subTest(clip):
                extras = g.clip(clip)["extras"]
                speed = extras["groundSpeed"]
                times = g.track(clip, g.node("root"), "rotation")[0]
                self.assertAlmostEqual(times[-1] - times[0], extras["stridePeriod"], places=4)
                at = [g.world(clip, k)[foot] for k in range(len(times))]
                planted = [(k, k + 1) for k in range(len(times) - 1)
                           if at[k][1] < 0.095 and at[k + 1][1] < 0.095]
                self.assertGreater(len(planted), 1)
                for a, b in planted:
                    v = (at[a][2] - at[b][2]) / (times[b] - times[a])
                    self.assertAlmostEqual(v, speed, delta=0.05 * speed)


class Guns(unittest.TestCase):
    def test_clips_grip_origin_and_a_magazine_that_leaves_and_returns(self):
        for i in range(11):
            with self.subTest(gun=i):
                g = Glb(os.path.join(MODELS, "guns", "gun_%02d.glb" % i))
                self.assertEqual({a["name"] for a in g.doc["animations"]}, GUN_CLIPS)
                gun, mag = g.node("gun"), g.node("magazine")
                self.assertNotIn("translation", g.doc["nodes"][gun])
                # The barrel runs along +z: the gun reaches further forward than back.
                lo, hi = bounds(g)
                self.assertGreater(hi[2], -lo[2])
                times, where = g.track("reload", mag, "translation")
                rest = g.doc["nodes"][mag]["translation"]
                self.assertGreater(max(math.dist(w, rest) for w in where), 0.15)
                self.assertLess(math.dist(where[0], rest) + math.dist(where[-1], rest), 1e-6)
                fire = g.track("fire", gun, "translation")
                self.assertLess(min(v[2] for v in fire[1]), -0.01, "recoil kicks back")

    def test_kinds_in_shop_order_from_short_to_long(self):
        lengths = []
        for i in range(11):
            lo, hi = bounds(Glb(os.path.join(MODELS, "guns", "gun_%02d.glb" % i)))
            lengths.append(hi[2] - lo[2])
        self.assertLess(lengths[0], 0.3)  # a pistol
        self.assertTrue(all(length > 0.4 for length in lengths[1:]))
        self.assertGreater(lengths[9], 1.2)  # the marksman rifle's long barrel


def bounds(g):
    lo, hi = [math.inf] * 3, [-math.inf] * 3
    for m in g.doc["meshes"]:
        for p in m["primitives"]:
            a = g.doc["accessors"][p["attributes"]["POSITION"]]
            lo = [min(x, y) for x, y in zip(lo, a["min"])]
            hi = [max(x, y) for x, y in zip(hi, a["max"])]
    return lo, hi


class Materials(unittest.TestCase):
    def test_textures_are_embedded_png_powers_of_two_with_mipmap_sampling(self):
        for rel in files():
            g = Glb(os.path.join(MODELS, rel))
            for image in g.doc.get("images", []):
                with self.subTest(rel, image=image["name"]):
                    view = g.doc["bufferViews"][image["bufferView"]]
                    png = g.bin[view["byteOffset"]:view["byteOffset"] + view["byteLength"]]
                    self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")
                    w, h = struct.unpack(">II", png[16:24])
                    self.assertTrue(w == h and w & (w - 1) == 0 and w >= 16, (w, h))
                    # no finer than a phone shows (tools/models/textures.py)
                    self.assertLessEqual(w, PHONE_MAX_SIDE, rel)
            for s in g.doc.get("samplers", []):
                self.assertIn(s["minFilter"], (9984, 9985, 9986, 9987), rel)
            for m in g.doc["materials"]:
                self.assertIn("pbrMetallicRoughness", m)
                patch = m.get("extras", {}).get("patchTexture")
                if patch:  # the renderer's own: a picture laid over the world's x and z
                    self.assertLess(patch["index"], len(g.doc["textures"]), rel)
                    self.assertGreater(patch["span"], 1.0, rel)
            self.assertTrue(any("baseColorTexture" in m["pbrMetallicRoughness"]
                                for m in g.doc["materials"]), rel + " has no texture")


class Props(unittest.TestCase):
    # Sizes the battlefields' colliders give, which these props dress.
    COLLIDERS = {"crate": (1.4, 1.4, 1.4), "wall": (4.0, 1.2, 0.6), "snowbank": (5.0, 1.1, 0.8),
                 "house": (8.0, 5.0, 8.0), "container": (6.0, 2.6, 2.4),
                 "concrete_wall": (8.0, 3.0, 0.8), "concrete_wall_long": (24.0, 3.0, 0.8),
                 "bunker": (5.0, 3.0, 4.0)}

    def test_props_stand_on_their_origin_at_the_colliders_size(self):
        for name in PROPS + list(self.COLLIDERS):
            with self.subTest(name):
                lo, hi = bounds(Glb(os.path.join(MODELS, "props", name + ".glb")))
                self.assertAlmostEqual(lo[1], 0.0, places=3)
                self.assertAlmostEqual(lo[0] + hi[0], 0.0, delta=0.2)
                self.assertAlmostEqual(lo[2] + hi[2], 0.0, delta=0.2)
                if name in self.COLLIDERS:
                    for axis, want in enumerate(self.COLLIDERS[name]):
                        self.assertAlmostEqual(hi[axis] - lo[axis], want, delta=0.12)


def clip_length(g, name):
    a = g.clip(name)
    return max(g.doc["accessors"][s["input"]]["max"][0] for s in a["samplers"])


class Arms(unittest.TestCase):
    """The arms seen in first person play, beside each gun, clips made for it: as long as the
    gun's own, with the hands where they hold the gun however its clip moves it."""

    def setUp(self):
        self.arms = Glb(os.path.join(MODELS, "arms", "arms.glb"))

    def gun(self, i):
        return Glb(os.path.join(MODELS, "guns", "gun_%02d.glb" % i))

    def test_one_skinned_mesh_and_a_clip_for_each_gun_as_long_as_the_guns_own(self):
        meshes = [n for n in self.arms.doc["nodes"] if "mesh" in n]
        self.assertEqual(len(meshes), 1)
        self.assertIn("skin", meshes[0])
        names = {a["name"] for a in self.arms.doc["animations"]}
        for i in range(11):
            g = self.gun(i)
            for clip in GUN_CLIPS:
                with self.subTest(gun=i, clip=clip):
                    name = "%s_%02d" % (clip, i)
                    self.assertIn(name, names)
                    self.assertAlmostEqual(clip_length(self.arms, name), clip_length(g, clip),
                                           places=4)

    def test_the_hands_hold_the_gun_as_it_kicks_tilts_and_is_raised(self):
        for i in (0, 3, 5, 10):  # a pistol, the shotgun, a rifle, the machine gun
            g = self.gun(i)
            gun = g.node("gun")
            for clip in GUN_CLIPS:
                name = "%s_%02d" % (clip, i)
                length = clip_length(g, clip)
                times = [length * k / 16 for k in range(17)]
                for side in ("r", "l"):
                    with self.subTest(gun=i, clip=clip, hand=side):
                        hand = self.arms.node("hand_" + side)
                        held = [in_frame(g.place(clip, gun, t), self.arms.place(name, hand, t)[0])
                                for t in times]
                        if side == "l" and clip == "reload":
                            # the other hand takes the magazine out and comes back
                            self.assertGreater(max(math.dist(p, held[0]) for p in held), 0.1)
                            self.assertLess(math.dist(held[-1], held[0]), 0.005)
                            continue
                        self.assertLess(max(math.dist(p, held[0]) for p in held), 0.006)
                        if side == "r":  # the gun's origin is its grip, in this hand
                            self.assertLess(math.dist(held[0], (0, 0, 0)), 0.15)


def scene_solids(scene):
    """The walkable ground's box and the solids' boxes (x0, z0, x1, z1) of a battlefield,
    from its scene file: where play happens."""
    with open(os.path.join(ROOT, "data", "scenes", scene)) as f:
        doc = json.load(f)
    grounds, solids = [], []

    def visit(o, at):
        at = tuple(a + b for a, b in zip(at, o.get("position", (0, 0, 0))))
        for c in o.get("components", []):
            if c["type"] == "BoxCollider":
                sx, _, sz = c["size"]
                box = (at[0] - sx / 2, at[2] - sz / 2, at[0] + sx / 2, at[2] + sz / 2)
                (grounds if c.get("navigation") == "Walkable" else solids).append(box)
        for k in o.get("children", []):
            visit(k, at)

    for o in doc["objects"]:
        visit(o, (0, 0, 0))
    return grounds[0], solids


def vertices(g):
    for m in g.doc["meshes"]:
        for p in m["primitives"]:
            yield from g.read(p["attributes"]["POSITION"])


def inside(box, x, z, margin=0.0):
    x0, z0, x1, z1 = box
    return x0 - margin < x < x1 + margin and z0 - margin < z < z1 + margin


class Scenery(unittest.TestCase):
    """The land beyond the walls and the marks on the ground are drawn only, with no collider:
    they keep clear of the ground that is walked and of the solids, so nothing seen stands where
    play passes through it."""
    SCENES = {"desert": "Scene1.json", "snow": "Scene2.json"}

    def test_the_land_lies_beyond_the_walkable_ground_and_rises_over_the_walls(self):
        for name, scene in self.SCENES.items():
            with self.subTest(name):
                ground, _ = scene_solids(scene)
                land = list(vertices(Glb(os.path.join(MODELS, "scenery", name + "_land.glb"))))
                self.assertFalse([v for v in land if inside(ground, v[0], v[2])])
                self.assertGreaterEqual(min(v[1] for v in land), -0.01)
                self.assertGreater(max(v[1] for v in land), 8.0)

    def test_marks_and_stones_lie_low_on_the_open_ground(self):
        for name, scene in self.SCENES.items():
            with self.subTest(name):
                ground, solids = scene_solids(scene)
                marks = list(vertices(Glb(os.path.join(MODELS, "scenery", name + "_marks.glb"))))
                self.assertGreater(len(marks), 100)
                self.assertTrue(all(inside(ground, v[0], v[2]) for v in marks))
                self.assertLess(max(v[1] for v in marks), 0.25)
                for box in solids:
                    self.assertFalse([v for v in marks if inside(box, v[0], v[2], margin=0.1)],
                                     box)


if __name__ == "__main__":
    unittest.main()
