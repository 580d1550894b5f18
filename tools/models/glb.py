"""A small writer of binary glTF 2.0 files: one buffer, accessors with exact bounds, PNG images.

Bounds are taken from the float32 values as stored, so that a validator reading the buffer back
finds them equal. Nothing here depends on dict order or the clock, so the bytes repeat run to
run.
"""
import json
import struct
import zlib

FLOAT, UBYTE, SHORT, USHORT = 5126, 5121, 5122, 5123
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963
LINEAR, LINEAR_MIPMAP_LINEAR, REPEAT = 9729, 9987, 10497
WIDTH = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def png_bytes(width, height, pixel_rows):
    """pixel_rows: height rows of width (r, g, b) or (r, g, b, a) tuples, 0 to 255 (one kind
    throughout)."""
    raw = bytearray()
    channels = len(pixel_rows[0][0])
    for row in pixel_rows:
        raw.append(0)
        for px in row:
            raw += bytes(px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if channels == 4 else 2, 0, 0, 0)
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

    def accessor(self, values, kind, ctype=FLOAT, target=None, bounds=False, normalized=False,
                 pack=None):
        """values: a flat list of numbers, WIDTH[kind] per element. With `pack` (a list), the
        data goes into one buffer view with the rest of the pack's, made by `end_pack`."""
        n = WIDTH[kind]
        fmt = {FLOAT: "f", UBYTE: "B", SHORT: "h", USHORT: "H"}[ctype]
        data = struct.pack("<%d%s" % (len(values), fmt), *values)
        if ctype in (SHORT, USHORT) and len(data) % 4:
            data += b"\0\0"
        acc = {"componentType": ctype, "count": len(values) // n, "type": kind}
        if pack is None:
            acc["bufferView"] = self._view(data, target)
        else:
            pack.append((acc, data))
        if normalized:
            acc["normalized"] = True
        if bounds:
            cols = [values[i::n] for i in range(n)]
            conv = f32 if ctype == FLOAT else (lambda v: v)
            acc["min"] = [conv(min(c)) for c in cols]
            acc["max"] = [conv(max(c)) for c in cols]
        self.doc["accessors"].append(acc)
        return len(self.doc["accessors"]) - 1

    def end_pack(self, pack):
        """One buffer view for the accessors of a pack, each at its place in it."""
        data = bytearray()
        for acc, bytes_ in pack:
            if data:
                acc["byteOffset"] = len(data)
            data += bytes_
        view = self._view(bytes(data))
        for acc, _ in pack:
            acc["bufferView"] = view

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

    def material(self, name, color, texture=None, metallic=0.0, roughness=0.9, normal=None,
                 patch=None, blend=False):
        """normal: a normal texture; patch: (texture, metres), a second colour texture laid
        over the world's x and z once every so many metres, which multiplies the colour by
        twice its own (the renderer's own, in `extras`); blend: see-through by the base
        texture's alpha, drawn from both sides."""
        pbr = {"baseColorFactor": [round(c, 4) for c in color] + [1.0],
               "metallicFactor": metallic, "roughnessFactor": roughness}
        if texture is not None:
            pbr["baseColorTexture"] = {"index": texture}
        m = {"name": name, "pbrMetallicRoughness": pbr}
        if normal is not None:
            m["normalTexture"] = {"index": normal}
        if patch is not None:
            m["extras"] = {"patchTexture": {"index": patch[0], "span": patch[1]}}
        if blend:
            m["alphaMode"] = "BLEND"
            m["doubleSided"] = True
        self.doc["materials"].append(m)
        return len(self.doc["materials"]) - 1

    def mesh(self, name, prims, skinned=False):
        """prims: list of (material index, Geometry); a material with a normal texture gets its
        geometry's tangents."""
        out = []
        for mat, g in prims:
            attrs = {"POSITION": self.accessor(g.pos, "VEC3", target=ARRAY_BUFFER, bounds=True),
                     "NORMAL": self.accessor(g.nrm, "VEC3", target=ARRAY_BUFFER),
                     "TEXCOORD_0": self.accessor(g.uv, "VEC2", target=ARRAY_BUFFER)}
            if "normalTexture" in self.doc["materials"][mat]:
                attrs["TANGENT"] = self.accessor(g.tan, "VEC4", target=ARRAY_BUFFER)
            if skinned:
                attrs["JOINTS_0"] = self.accessor(g.joints, "VEC4", UBYTE, ARRAY_BUFFER)
                # normalised bytes: weights need no more, and a vertex is smaller by 12 bytes
                attrs["WEIGHTS_0"] = self.accessor([int(round(w * 255)) for w in g.weights],
                                                   "VEC4", UBYTE, ARRAY_BUFFER, normalized=True)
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
        """channels: list of (node, path, times, flat values). The clip's data share one buffer
        view; turns are stored as normalised 16-bit numbers (a turn needs no more)."""
        samplers, chans, inputs, pack = [], [], {}, []
        for node, path, times, values in channels:
            key = tuple(times)
            if key not in inputs:
                inputs[key] = self.accessor(times, "SCALAR", bounds=True, pack=pack)
            if path == "rotation":
                out = self.accessor([int(round(v * 32767)) for v in values], "VEC4", SHORT,
                                    normalized=True, pack=pack)
            else:
                out = self.accessor(values, "VEC3", pack=pack)
            samplers.append({"input": inputs[key], "output": out})  # linear, as is the default
            chans.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path}})
        self.end_pack(pack)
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
