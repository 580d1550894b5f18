#!/usr/bin/env python3
"""Writes data/packages.json: which files of data/ come in which package when the game is
downloaded (the browser), so that the menu starts on a small first package and each
battlefield follows in the background.

    python3 tools/gen_packages.py [--out FILE] [--check]

Packages, in the order the page fetches them:
  menu     what the splash and the menu need: their scenes and what those name (prefabs,
           models, texts, sounds), the clip tables and the spoken lines' words, the
           sprites, the interface's skin and texts, the on-screen controls' places, the build
           list, this file;
  fight    what both battlefields use and the menu does not: the player, the soldiers and
           agents, and every sound not named above (shots, steps, voices: the code picks
           them by name);
  Scene1, Scene2
           each battlefield's own scene and props, and the sounds heard only there (a clip's
           file for that battlefield, its air), each needing `fight`;
  extras   whatever no shipped scene uses (test and benchmark scenes, the demo), needing the
           rest.
A file named by one battlefield only goes with it; named by both, with `fight`. Run it after
the other generators; `--check` says whether the committed file is what it would write (the
suite's packages.contract).
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "data"))
OUT = "packages.json"
# The battlefield choice's pictures: shown only once the player is past the menu and the shop.
LATER = {"sprites/battlefield0.png", "sprites/battlefield1.png"}


def all_files():
    out = []
    for root, _, files in os.walk(DATA):
        for f in files:
            out.append(os.path.relpath(os.path.join(root, f), DATA).replace(os.sep, "/"))
    return sorted(out)


def strings(node, key=None):
    """(key, text) for every string in a JSON document."""
    if isinstance(node, dict):
        for k, v in node.items():
            yield from strings(v, k)
    elif isinstance(node, list):
        for v in node:
            yield from strings(v, key)
    elif isinstance(node, str):
        yield key, node


def load(path):
    with open(os.path.join(DATA, path)) as f:
        return json.load(f)


def named_by(path, scene, clips, seen=None):
    """The files a scene or prefab file names, the prefabs it copies followed, with the
    sound files its clips play in `scene`."""
    seen = set() if seen is None else seen
    if path in seen:
        return set()
    seen.add(path)
    out = {path}
    for key, text in strings(load(path)):
        if os.path.isfile(os.path.join(DATA, text)):
            out.add(text)
        elif os.path.isfile(os.path.join(DATA, "text", text)):
            out.add("text/" + text)
        elif os.path.isfile(os.path.join(DATA, "prefabs", text + ".json")):
            # any field may hold a prefab; one named by chance costs a few bytes, a missed
            # one a level that cannot start
            out |= named_by("prefabs/" + text + ".json", scene, clips, seen)
        if text in clips:
            entry = clips[text]
            out.add("audio/" + entry.get("scenes", {}).get(scene, entry["file"]))
    return out


def packages():
    files = all_files()
    clips = load("audio/clips.json")
    build = load("scenes/build.json")["scenes"]
    splash, menu_scene, fields = build[0], build[1], build[2:]
    # the spoken lines' words are read once, when the window opens, for the subtitles
    menu = {"scenes/build.json", "audio/clips.json", "audio/lines.json", "video/clips.json", OUT}
    # the interface's own pictures and texts, which the window and the menu read by name (and
    # the on-screen controls' places, which the window reads when it opens);
    # the big pictures of screens after the menu's first come with the fight (they are drawn
    # plain until they are in)
    menu |= {f for f in files if f.startswith(("sprites/", "skin/", "text/", "ui/"))} - LATER

    for s in (splash, menu_scene):
        menu |= named_by("scenes/%s.json" % s, s, clips)
    # Sounds go with a battlefield only where they cannot be heard anywhere else: a clip's file
    # for that battlefield, or its air. The code picks the rest by name (a gun's shot, a
    # surface's step), which no scene file shows: they go with the fight.
    variants = {s: {"audio/" + e["scenes"][s] for e in clips.values() if s in e.get("scenes", {})}
                for s in fields}
    air = {"audio/" + e["file"] for e in clips.values() if e.get("group") == "ambient"}

    def own(s, f):
        return not f.startswith("audio/") or f in variants[s] or f in air

    per_field = {s: {f for f in named_by("scenes/%s.json" % s, s, clips) - menu if own(s, f)}
                 for s in fields}
    shared = set()
    for s in fields:
        for t in fields:
            if s < t:
                shared |= per_field[s] & per_field[t]
    for s in fields:
        per_field[s] |= variants[s] - menu - shared
    fight = set(shared) | (LATER & set(files))
    fight |= {f for f in files if f.startswith("audio/")} - menu - set().union(*per_field.values())
    owned = menu | fight | set().union(*per_field.values())
    extras = [f for f in files if f not in owned]
    out = {"first": "menu", "packages": {}}
    out["packages"]["menu"] = {"files": sorted(menu), "needs": []}
    out["packages"]["fight"] = {"files": sorted(fight - menu), "needs": []}
    for s in fields:
        out["packages"][s] = {"files": sorted(per_field[s] - fight), "needs": ["fight"]}
    out["packages"]["extras"] = {"files": extras, "needs": ["fight"] + fields}
    return out


def text_of(doc):
    return json.dumps(doc, indent=1) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=os.path.join(DATA, OUT))
    ap.add_argument("--check", action="store_true")
    a = ap.parse_args()
    doc = packages()
    seen = {}
    for name, p in doc["packages"].items():
        for f in p["files"]:
            if f in seen:
                sys.exit("gen_packages: %s is in %s and %s" % (f, seen[f], name))
            seen[f] = name
    missing = [f for f in all_files() + [OUT] if f not in seen]
    if missing:
        sys.exit("gen_packages: in no package: %s" % ", ".join(missing))
    if a.check:
        with open(a.out) as f:
            if f.read() != text_of(doc):
                print("data/%s is not what tools/gen_packages.py writes: run it" % OUT)
                return 1
        print("data/%s: %s" % (OUT, ", ".join("%s %d files" % (n, len(p["files"]))
                                              for n, p in doc["packages"].items())))
        return 0
    with open(a.out, "w") as f:
        f.write(text_of(doc))
    return 0


if __name__ == "__main__":
    sys.exit(main())
