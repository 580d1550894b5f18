#!/usr/bin/env python3
"""What may include what under src/ (docs/architecture.md).

The platform (src/platform/) knows no game: it includes nothing of src/ outside itself. The
kits (src/kits/) stand on the platform and reach the game's flow and feedback only through
kits/game_link.h; the two units that span a kit and a subsystem may include that subsystem:
the player's rig (kits/fps/ with camera/) and the agent (kits/npc/ with npc/).

Usage: check_layers.py [SRC_DIR]     prints each file that breaks a rule, exit 1 if any
       check_layers.py --self-test   checks the rules against a small tree of its own
"""
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# Kit folders and the game subsystem each may include beside the platform and the kits.
KIT_UNITS = {"fps": {"camera"}, "npc": {"npc"}}


def project_part(src, name):
    """The folder of src/ an include names ("platform", "flow", ...), or None for outside."""
    first = name.split("/", 1)[0]
    if "/" in name and os.path.isdir(os.path.join(src, first)):
        return first
    if "/" not in name and os.path.isfile(os.path.join(src, name)):
        return name
    return None


def broken_rule(src, path, name):
    rel = os.path.relpath(path, src).split(os.sep)
    part = project_part(src, name)
    if part is None or part == rel[0]:
        return None
    if rel[0] == "platform":
        return "the platform includes game code"
    if rel[0] == "kits":
        if part == "platform":
            return None
        unit = rel[1] if len(rel) > 2 else None
        if part in KIT_UNITS.get(unit, set()):
            return None
        return "a kit reaches the game other than through kits/game_link.h"
    return None


def violations(src):
    found = []
    for top in ("platform", "kits"):
        for root, _, files in os.walk(os.path.join(src, top)):
            for f in sorted(files):
                if not f.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, f)
                with open(path, encoding="utf-8") as fh:
                    for name in INCLUDE.findall(fh.read()):
                        why = broken_rule(src, path, name)
                        if why:
                            found.append(f"{os.path.relpath(path, src)}: {name}: {why}")
    return found


def self_test():
    cases = {  # file under src/ -> (what it includes, whether that is allowed)
        "platform/engine/a.cpp": ("platform/engine/b.h", True),
        "platform/render/c.cpp": ("flow/GuiManager.h", False),
        "platform/render/d.cpp": ("kits/minimap/MinimapView.h", False),
        "platform/render/e.cpp": ("game_types.h", False),
        "kits/fps/f.cpp": ("camera/CameraControl.h", True),
        "kits/fps/g.cpp": ("npc/AI.h", False),
        "kits/npc/h.cpp": ("npc/AI.h", True),
        "kits/npc/i.cpp": ("flow/GuiManager.h", False),
        "kits/j.cpp": ("kits/game_link.h", True),
        "kits/soldier/k.cpp": ("feedback/canvasactive.h", False),
        "kits/soldier/l.cpp": ("glm/glm.hpp", True),
    }
    with tempfile.TemporaryDirectory() as src:
        for d in ("platform/engine", "flow", "camera", "npc", "feedback", "kits/minimap"):
            os.makedirs(os.path.join(src, d), exist_ok=True)
        open(os.path.join(src, "game_types.h"), "w").close()
        for f, (inc, _) in cases.items():
            os.makedirs(os.path.dirname(os.path.join(src, f)), exist_ok=True)
            with open(os.path.join(src, f), "w") as fh:
                fh.write(f'#include "{inc}"\n')
        flagged = {v.split(":", 1)[0] for v in violations(src)}
    wrong = [f for f, (_, ok) in cases.items() if (f in flagged) == ok]
    for f in wrong:
        print(f"self-test: {f} including {cases[f][0]} was judged wrongly")
    return 1 if wrong else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../src")
    found = violations(os.path.abspath(src))
    for v in found:
        print(v)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
