#!/usr/bin/env python3
"""Writes the shipped 3D models as binary glTF (.glb) under data/models/.

Soldiers (five foe tiers and the friends, skinned, with their clips), the eleven guns in the
order of the shop, and the props of the desert outpost and the snow base, with their textures
drawn here and embedded as PNG. Only the standard library is used and the same bytes come out
of every run:  python3 tools/gen_models.py [output folder]
Sizes, origins and clips are listed in docs/models.md.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from models import guns, props, soldier  # noqa: E402


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "data", "models")
    os.makedirs(out, exist_ok=True)
    for sub in ("guns", "props"):
        os.makedirs(os.path.join(out, sub), exist_ok=True)
    written = (soldier.write_all(out) + guns.write_all(os.path.join(out, "guns")) +
               props.write_all(os.path.join(out, "props")))
    for path in written:
        print(os.path.relpath(path, out), os.path.getsize(path))


if __name__ == "__main__":
    main()
