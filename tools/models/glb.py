"""A small writer of binary glTF 2.0 files: one buffer, accessors with exact bounds, PNG images.

Bounds are taken from the float32 values as stored, so that a validator reading the buffer back
finds them equal. Nothing here depends on dict order or the clock, so the bytes repeat run to
run.
"""
import json
import struct
import zlib

FLOAT, UBYTE, USHORT = 5126, 5121, 5123
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963
LINEAR, LINEAR_MIPMAP_LINEAR, REPEAT = 9729, 9987, 10497
WIDTH = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def png_bytes(width, height, pixel_rows):
    """pixel_rows: height rows of width (r, g, b) tuples, 0 to 255."""
    raw = bytearray()
    for row in pixel_rows:
        raw.append(0)
        for r, g, b in row:
            raw += bytes((r, g, b))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


class Gltf:
    def __init__(self, generator):
        self.bin = bytearray()
        self.doc = {"asset": {"version": "2.0", "generator": generator},
                    "scene": 0, "scenes": [{"nodes": []}], "nodes": [], "meshes": [],
                    "materials": [], "accessors": [], "bufferViews": [], "buffers": []}
        self.textures = {}

    def _view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        view = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target:
            view["target"] = target
        self.bin += data
        self.doc["bufferViews"].append(view)
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, values, kind, ctype=FLOAT, target=None, bounds=False, normalized=False):
        """values: a flat list of numbers, WIDTH[kind] per element."""
        n = WIDTH[kind]
        fmt = {FLOAT: "f", UBYTE: "B", USHORT: "H"}[ctype]
        data = struct.pack("<%d%s" % (len(values), fmt), *values)
        if ctype == USHORT and len(data) % 4:
            data += b"\0\0"
        acc = {"bufferView": self._view(data, target), "componentType": ctype,
               "count": len(values) // n, "type": kind}
        if normalized:
            acc["normalized"] = True
        if bounds:
            cols = [values[i::n] for i in range(n)]
            conv = f32 if ctype == FLOAT else (lambda v: v)
            acc["min"] = [conv(min(c)) for c in cols]
            acc["max"] = [conv(max(c)) for c in cols]
        self.doc["accessors"].append(acc)
        return len(self.doc["accessors"]) - 1

    def texture(self, name, png):
        if name in self.textures:
            return self.textures[name]
        doc = self.doc
        if "samplers" not in doc:
            # Mipmapped and repeating: textures tile in metres across faces of any size.
            doc["samplers"] = [{"magFilter": LINEAR, "minFilter": LINEAR_MIPMAP_LINEAR,
                                "wrapS": REPEAT, "wrapT": REPEAT}]
            doc["images"], doc["textures"] = [], []
        doc["images"].append({"name": name, "mimeType": "image/png",
                              "bufferView": self._view(png)})
        doc["textures"].append({"sampler": 0, "source": len(doc["images"]) - 1})
        self.textures[name] = len(doc["textures"]) - 1
        return self.textures[name]

    def material(self, name, color, texture=None, metallic=0.0, roughness=0.9):
        pbr = {"baseColorFactor": [round(c, 4) for c in color] + [1.0],
               "metallicFactor": metallic, "roughnessFactor": roughness}
        if texture is not None:
            pbr["baseColorTexture"] = {"index": texture}
        self.doc["materials"].append({"name": name, "pbrMetallicRoughness": pbr})
        return len(self.doc["materials"]) - 1

    def mesh(self, name, prims, skinned=False):
        """prims: list of (material index, Geometry)."""
        out = []
        for mat, g in prims:
            attrs = {"POSITION": self.accessor(g.pos, "VEC3", target=ARRAY_BUFFER, bounds=True),
                     "NORMAL": self.accessor(g.nrm, "VEC3", target=ARRAY_BUFFER),
                     "TEXCOORD_0": self.accessor(g.uv, "VEC2", target=ARRAY_BUFFER)}
            if skinned:
                attrs["JOINTS_0"] = self.accessor(g.joints, "VEC4", UBYTE, ARRAY_BUFFER)
                attrs["WEIGHTS_0"] = self.accessor(g.weights, "VEC4", target=ARRAY_BUFFER)
            idx = self.accessor(g.idx, "SCALAR", USHORT, ELEMENT_ARRAY_BUFFER)
            out.append({"attributes": attrs, "indices": idx, "material": mat})
        self.doc["meshes"].append({"name": name, "primitives": out})
        return len(self.doc["meshes"]) - 1

    def node(self, name, root=False, **fields):
        node = {"name": name}
        node.update(fields)
        self.doc["nodes"].append(node)
        i = len(self.doc["nodes"]) - 1
        if root:
            self.doc["scenes"][0]["nodes"].append(i)
        return i

    def animation(self, name, channels, extras=None):
        """channels: list of (node, path, times, flat values)."""
        samplers, chans, inputs = [], [], {}
        for node, path, times, values in channels:
            kind = "VEC4" if path == "rotation" else "VEC3"
            key = tuple(times)
            if key not in inputs:
                inputs[key] = self.accessor(times, "SCALAR", bounds=True)
            samplers.append({"input": inputs[key],
                             "output": self.accessor(values, kind), "interpolation": "LINEAR"})
            chans.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path}})
        anim = {"name": name, "channels": chans, "samplers": samplers}
        if extras:
            anim["extras"] = extras
        self.doc.setdefault("animations", []).append(anim)

    def write(self, path):
        while len(self.bin) % 4:
            self.bin.append(0)
        doc = self.doc
        doc["buffers"] = [{"byteLength": len(self.bin)}]
        if not doc["meshes"]:
            del doc["meshes"]
        text = json.dumps(doc, separators=(",", ":"), sort_keys=True).encode()
        text += b" " * (-len(text) % 4)
        body = (struct.pack("<I4s", len(text), b"JSON") + text +
                struct.pack("<I4s", len(self.bin), b"BIN\0") + bytes(self.bin))
        with open(path, "wb") as f:
            f.write(struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body)
