#!/usr/bin/env python3
"""Writes the shipped 3D models as binary glTF (.glb) under data/models/.

Soldiers (five foe tiers and the friends, skinned, with their clips), the eleven guns in the
order of the shop, the arms that hold them in first person, the land beyond each battlefield's
walls and the marks on its ground, and the props of the desert outpost and the snow base, with their textures
drawn here and embedded as PNG. Only the standard library is used and the same bytes come out
of every run:  python3 tools/gen_models.py [output folder]
Sizes, origins and clips are listed in docs/models.md.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from models import arms, guns, land, marks, props, soldier  # noqa: E402


def scenery(folder):
    """What each battlefield shows beyond its walls and on its ground, drawn only."""
    out = []
    for name, maker in land.LANDS:
        path = "%s/%s.glb" % (folder, name)
        props.write(name, maker, path)
        out.append(path)
    for env in (0, 1):
        out.append(marks.write(env, "%s/%s_marks.glb" % (folder, ("desert", "snow")[env])))
    return out


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "data", "models")
    os.makedirs(out, exist_ok=True)
    for sub in ("arms", "guns", "props", "scenery"):
        os.makedirs(os.path.join(out, sub), exist_ok=True)
    written = (soldier.write_all(out) + guns.write_all(os.path.join(out, "guns")) +
               arms.write_all(os.path.join(out, "arms")) +
               props.write_all(os.path.join(out, "props")) + scenery(os.path.join(out, "scenery")))
    for path in written:
        print(os.path.relpath(path, out), os.path.getsize(path))


if __name__ == "__main__":
    main()
