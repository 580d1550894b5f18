#!/usr/bin/env python3
"""Writes the menu, gameplay and benchmark scenes, the kits' prefabs and the gun-upgrade table
under data/.

The files are committed; the build reads them and never runs this. Run it from anywhere
after changing a layout or a number in tools/flowdata/ (a module per thing it makes; its
outputs.py says which file each goes to):  python3 tools/gen_flow_data.py
`--out DIR` writes into DIR instead (the suite's flowdata.contract compares that with data/).
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from flowdata.outputs import outputs  # noqa: E402

DATA = os.path.join(HERE, "..", "data")
OUT = DATA


def write(relative, content):
    path = os.path.join(OUT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(content)


def compact(value, indent=0, width=120):
    """JSON with every list or object that fits in `width` columns kept on one line."""
    flat = json.dumps(value)
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [pad + json.dumps(k) + ": " + compact(v, indent + 2, width).lstrip()
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + compact(v, indent + 2, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write_json(relative, value):
    write(relative, compact(value) + "\n")


def main():
    global OUT
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        OUT = sys.argv[2]
    for relative, content in outputs():
        if isinstance(content, str):
            write(relative, content)
        else:
            write_json(relative, content)


if __name__ == "__main__":
    main()
