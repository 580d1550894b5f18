#!/usr/bin/env python3
"""Draws .glb models to a PNG with a small software rasteriser, for a look without the game.

Each panel is one model at one clip and time, seen from a direction at a distance; the panels
sit side by side. Flat lighting from above, textures sampled at the nearest texel.
  python3 tools/preview_models.py OUT.png WIDTH HEIGHT PANEL...
  PANEL = file.glb[:clip[:seconds[:yaw[:distance[:height]]]]]  (yaw in degrees about y, 0 looks at
  the model's front; distance in metres; height is the looked-at point's height)
"""
import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from models.geom import qmul, qrot  # noqa: E402
from models.glb import png_bytes  # noqa: E402


def read_glb(path):
    data = open(path, "rb").read()
    n = struct.unpack_from("<I", data, 12)[0]
    doc = json.loads(data[20:20 + n])
    bn = struct.unpack_from("<I", data, 20 + n)[0]
    return doc, data[28 + n:28 + n + bn]


def accessor(doc, buf, i):
    a = doc["accessors"][i]
    v = doc["bufferViews"][a["bufferView"]]
    w = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[a["type"]]
    fmt = {5126: "f", 5121: "B", 5122: "h", 5123: "H"}[a["componentType"]]
    vals = struct.unpack_from("<%d%s" % (a["count"] * w, fmt), buf,
                              v["byteOffset"] + a.get("byteOffset", 0))
    if a.get("normalized"):
        top = {5121: 255.0, 5122: 32767.0, 5123: 65535.0}[a["componentType"]]
        vals = [max(x / top, -1.0) for x in vals]
    return [vals[k * w:(k + 1) * w] for k in range(a["count"])]


def decode_png(data):
    w, h = struct.unpack(">II", data[16:24])
    pos, idat = 8, b""
    while pos < len(data):
        n = struct.unpack(">I", data[pos:pos + 4])[0]
        if data[pos + 4:pos + 8] == b"IDAT":
            idat += data[pos + 8:pos + 8 + n]
        pos += 12 + n
    raw = zlib.decompress(idat)
    rows = []
    for y in range(h):
        line = raw[y * (3 * w + 1) + 1:(y + 1) * (3 * w + 1)]
        rows.append([tuple(line[3 * x:3 * x + 3]) for x in range(w)])
    return rows


def sample_clip(doc, buf, clip, t):
    """Node index -> {path: value} at time t (held at the ends)."""
    out = {}
    anims = [a for a in doc.get("animations", []) if a["name"] == clip]
    for a in anims:
        for ch in a["channels"]:
            s = a["samplers"][ch["sampler"]]
            times = [x[0] for x in accessor(doc, buf, s["input"])]
            vals = accessor(doc, buf, s["output"])
            tt = min(max(t, times[0]), times[-1])
            k = max(0, min(len(times) - 2, sum(1 for x in times if x <= tt) - 1))
            f = 0.0 if len(times) < 2 else (tt - times[k]) / max(1e-9, times[k + 1] - times[k])
            a0, a1 = vals[k], vals[min(k + 1, len(vals) - 1)]
            v = tuple(x + (y - x) * f for x, y in zip(a0, a1))
            if ch["target"]["path"] == "rotation":
                n = math.sqrt(sum(x * x for x in v))
                v = tuple(x / n for x in v)
            out.setdefault(ch["target"]["node"], {})[ch["target"]["path"]] = v
    return out


def world_transforms(doc, pose):
    """Node index -> (rotation quaternion, translation), scale is never used by the models."""
    out = {}

    def visit(i, pq, pt):
        n = doc["nodes"][i]
        q = tuple(pose.get(i, {}).get("rotation", n.get("rotation", (0, 0, 0, 1))))
        t = tuple(pose.get(i, {}).get("translation", n.get("translation", (0, 0, 0))))
        wq = qmul(pq, q)
        wt = tuple(a + b for a, b in zip(qrot(pq, t), pt))
        out[i] = (wq, wt)
        for c in n.get("children", []):
            visit(c, wq, wt)

    for r in doc["scenes"][0]["nodes"]:
        visit(r, (0, 0, 0, 1), (0, 0, 0))
    return out


def triangles(path, clip, t):
    """World-space triangles: (three points, normal, colour source)."""
    doc, buf = read_glb(path)
    pose = sample_clip(doc, buf, clip, t) if clip else {}
    world = world_transforms(doc, pose)
    images = [decode_png(buf[doc["bufferViews"][im["bufferView"]]["byteOffset"]:][
        :doc["bufferViews"][im["bufferView"]]["byteLength"]]) for im in doc.get("images", [])]
    tris = []
    for ni, node in enumerate(doc["nodes"]):
        if "mesh" not in node:
            continue
        skin = doc["skins"][node["skin"]] if "skin" in node else None
        if skin:
            ibm = accessor(doc, buf, skin["inverseBindMatrices"])
            # The models' bind matrices are pure translations.
            joint_xf = [(world[j][0], world[j][1], (m[12], m[13], m[14]))
                        for j, m in zip(skin["joints"], ibm)]
        for prim in doc["meshes"][node["mesh"]]["primitives"]:
            at = prim["attributes"]
            pos = accessor(doc, buf, at["POSITION"])
            nrm = accessor(doc, buf, at["NORMAL"])
            uv = accessor(doc, buf, at["TEXCOORD_0"])
            mat = doc["materials"][prim["material"]]["pbrMetallicRoughness"]
            tex = mat.get("baseColorTexture")
            img = images[doc["textures"][tex["index"]]["source"]] if tex else None
            if skin:
                joints = accessor(doc, buf, at["JOINTS_0"])
                wts = accessor(doc, buf, at["WEIGHTS_0"])
            out_p, out_n = [], []
            for k in range(len(pos)):
                if skin:
                    p, n = [0.0] * 3, [0.0] * 3
                    for j, w in zip(joints[k], wts[k]):
                        if w <= 0:
                            continue
                        q, tr, ib = joint_xf[j]
                        lp = qrot(q, tuple(a + b for a, b in zip(pos[k], ib)))
                        ln = qrot(q, nrm[k])
                        p = [a + w * (b + c) for a, b, c in zip(p, lp, tr)]
                        n = [a + w * b for a, b in zip(n, ln)]
                else:
                    q, tr = world[ni]
                    p = [a + b for a, b in zip(qrot(q, pos[k]), tr)]
                    n = qrot(q, nrm[k])
                out_p.append(p)
                out_n.append(n)
            idx = [x[0] for x in accessor(doc, buf, prim["indices"])]
            for i in range(0, len(idx), 3):
                a, b, c = idx[i:i + 3]
                u = tuple(sum(uv[v][d] for v in (a, b, c)) / 3 for d in range(2))
                tris.append(((out_p[a], out_p[b], out_p[c]), out_n[a], mat["baseColorFactor"], img,
                             [uv[a], uv[b], uv[c]]))
    return tris


def render(panels, width, height):
    pw = width // len(panels)
    color = [[(150, 170, 190)] * width for _ in range(height)]
    depth = [[1e9] * width for _ in range(height)]
    light = (0.35, 0.85, 0.4)
    for pi, panel in enumerate(panels):
        parts = panel.split(":")
        path = parts[0]
        clip = parts[1] if len(parts) > 1 and parts[1] else None
        t = float(parts[2]) if len(parts) > 2 else 0.0
        yaw = math.radians(float(parts[3])) if len(parts) > 3 else 0.0
        dist = float(parts[4]) if len(parts) > 4 else 4.0
        look_y = float(parts[5]) if len(parts) > 5 else 0.9
        eye = (math.sin(yaw) * dist, look_y + dist * 0.15, math.cos(yaw) * dist)
        fwd = [(0 - eye[0]), look_y - eye[1], -eye[2]]
        n = math.sqrt(sum(x * x for x in fwd))
        fwd = [x / n for x in fwd]
        right = [fwd[2], 0, -fwd[0]]
        n = math.sqrt(sum(x * x for x in right))
        right = [-x / n for x in right]
        up = [right[1] * fwd[2] - right[2] * fwd[1], right[2] * fwd[0] - right[0] * fwd[2],
              right[0] * fwd[1] - right[1] * fwd[0]]
        focal = height * 1.2
        x0 = pi * pw

        def project(p):
            d = [p[i] - eye[i] for i in range(3)]
            z = sum(d[i] * fwd[i] for i in range(3))
            x = sum(d[i] * right[i] for i in range(3))
            y = sum(d[i] * up[i] for i in range(3))
            z = max(z, 0.05)
            return (x0 + pw / 2 + focal * x / z, height / 2 - focal * y / z, z)

        for pts, nrm, factor, img, uvs in triangles(path, clip, t):
            s = [project(p) for p in pts]
            area = (s[1][0] - s[0][0]) * (s[2][1] - s[0][1]) - (s[2][0] - s[0][0]) * (s[1][1] - s[0][1])
            if area >= 0:
                continue  # facing away
            shade = 0.45 + 0.55 * max(0.0, sum(a * b for a, b in zip(nrm, light)))
            minx = max(x0, int(min(p[0] for p in s)))
            maxx = min(x0 + pw - 1, int(max(p[0] for p in s)) + 1)
            miny = max(0, int(min(p[1] for p in s)))
            maxy = min(height - 1, int(max(p[1] for p in s)) + 1)
            for py in range(miny, maxy + 1):
                for px in range(minx, maxx + 1):
                    cx, cy = px + 0.5, py + 0.5
                    w0 = (s[2][0] - s[1][0]) * (cy - s[1][1]) - (s[2][1] - s[1][1]) * (cx - s[1][0])
                    w1 = (s[0][0] - s[2][0]) * (cy - s[2][1]) - (s[0][1] - s[2][1]) * (cx - s[2][0])
                    w2 = area - w0 - w1
                    if w0 > 0 or w1 > 0 or w2 > 0:
                        continue
                    w0, w1, w2 = w0 / area, w1 / area, w2 / area
                    z = w0 * s[0][2] + w1 * s[1][2] + w2 * s[2][2]
                    if z >= depth[py][px]:
                        continue
                    depth[py][px] = z
                    base = factor[:3]
                    if img:
                        u = w0 * uvs[0][0] + w1 * uvs[1][0] + w2 * uvs[2][0]
                        v = w0 * uvs[0][1] + w1 * uvs[1][1] + w2 * uvs[2][1]
                        texel = img[int(v * len(img)) % len(img)][int(u * len(img[0])) % len(img[0])]
                        base = [b * c / 255 for b, c in zip(base, texel)]
                    color[py][px] = tuple(min(255, int(255 * c * shade)) for c in base)
    return color


def main():
    out, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rows = render(sys.argv[4:], width, height)
    with open(out, "wb") as f:
        f.write(png_bytes(width, height, rows))


if __name__ == "__main__":
    main()
