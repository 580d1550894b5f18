#!/usr/bin/env python3
"""Checks the layout files that screenshots leave beside their pictures (NAME.layout.json)
against the rules every screen shape must keep:

  cut      everything drawn lies inside the window, and every control, text and picture
           inside the safe area (the window less the device's cut-outs);
  overlap  no two controls (buttons, the stick's area) overlap, unless one holds the other;
  banner   no control, text or picture lies under an ad banner;
  small    every control's short side is at least 44/390 of the window's short side;
  tiny     no text is drawn smaller than 12/390 of the window's short side;
  spills   no text runs out of its own box.

While a full-screen ad is up, or a cover of the window's own (the touch-layout editor's), only
what is drawn from it on counts: the rest is under it.

    layout_check.py [--quiet] PATH...     (a layout file, or a folder searched for them)

Prints each finding, then a count by rule; the exit status is 1 when anything was found.
"""
import json
import os
import sys

CONTROL_SIDE = 44 / 390
TEXT_SIZE = 12 / 390
SLACK = 0.5  # pixels: layouts are in floats, pictures in whole pixels

RULES = ("cut", "overlap", "banner", "small", "tiny", "spills")


def box(item):
    return (item["x"], item["y"], item["w"], item["h"])


def inside(b, area):
    x, y, w, h = b
    ax, ay, aw, ah = area
    return (x >= ax - SLACK and y >= ay - SLACK and x + w <= ax + aw + SLACK and
            y + h <= ay + ah + SLACK)


def overlap(a, b):
    w = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    h = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return w > SLACK and h > SLACK


def related(a, b):
    """One path holds the other: a button's own label or picture is part of it."""
    pa, pb = a["path"] + "/", b["path"] + "/"
    return pa.startswith(pb) or pb.startswith(pa)


def drawn(item):
    """Something a person sees on its own (an empty text or a bare container is not)."""
    if item["kind"] == "text":
        return bool(item.get("text"))
    return item["w"] > 0 and item["h"] > 0


def findings(layout):
    """(rule, what) pairs for one layout file."""
    out = []
    width, height = layout["width"], layout["height"]
    short = min(width, height)
    window = (0, 0, width, height)
    left, top, right, bottom = layout.get("safe", [0, 0, 0, 0])
    safe = (left, top, width - left - right, height - top - bottom)
    items = layout["items"]
    covers = [i for i, it in enumerate(items) if it["kind"] in ("interstitial", "cover")]
    if covers:
        items = items[covers[-1]:]
    items = [it for it in items if drawn(it)]
    controls = [it for it in items if it["kind"] in ("button", "stick")]
    seen = [it for it in items if it["kind"] in ("button", "stick", "text", "image")]
    banners = [it for it in items if it["kind"] == "banner"]

    for it in items:
        if it["kind"] in ("banner", "interstitial", "cover"):
            continue
        if not inside(box(it), window):
            out.append(("cut", "%s reaches past the window's edge" % it["path"]))
        elif it in seen and not inside(box(it), safe):
            out.append(("cut", "%s reaches past the safe area" % it["path"]))
        if "ink" in it and not inside(it["ink"], safe):
            out.append(("cut", "the text of %s (%r) reaches past the safe area" %
                        (it["path"], it["text"])))
    for n, a in enumerate(controls):
        for b in controls[n + 1:]:
            if overlap(box(a), box(b)) and not related(a, b):
                out.append(("overlap", "%s and %s overlap" % (a["path"], b["path"])))
    for ad in banners:
        for it in seen:
            if overlap(box(it), box(ad)):
                out.append(("banner", "%s lies under the banner" % it["path"]))
    least = CONTROL_SIDE * short
    for it in controls:
        side = min(it["w"], it["h"])
        if side < least - SLACK:
            out.append(("small", "%s is %.0f px across, under %.0f" % (it["path"], side, least)))
    smallest = TEXT_SIZE * short
    for it in items:
        if it["kind"] != "text" or "text_px" not in it:
            continue
        if it["text_px"] < smallest - SLACK:
            out.append(("tiny", "the text of %s (%r) is %d px, under %.0f" %
                        (it["path"], it["text"], it["text_px"], smallest)))
        ink = it.get("ink")
        if ink and ink[2] > it["w"] + 2:
            out.append(("spills", "the text of %s (%r) is %.0f px wide in a box of %.0f" %
                        (it["path"], it["text"], ink[2], it["w"])))
    return out


def layout_files(paths):
    for p in paths:
        if os.path.isdir(p):
            for root, _, names in sorted(os.walk(p)):
                for n in sorted(names):
                    if n.endswith(".layout.json"):
                        yield os.path.join(root, n)
        else:
            yield p


def main(argv):
    quiet = "--quiet" in argv
    paths = [a for a in argv if a != "--quiet"]
    if not paths:
        print(__doc__.strip())
        return 2
    counts = dict.fromkeys(RULES, 0)
    files = 0
    for f in layout_files(paths):
        files += 1
        try:
            with open(f) as fh:
                layout = json.load(fh)
            found = findings(layout)
        except (OSError, ValueError, KeyError, TypeError) as e:
            print("%s: cannot be read as a layout file (%s)" % (f, e))
            return 2
        for rule, what in found:
            counts[rule] += 1
            if not quiet:
                print("%s: %s: %s" % (f, rule, what))
    print("%d layout files: %s" % (files, ", ".join("%s %d" % (r, counts[r]) for r in RULES)))
    return 1 if any(counts.values()) or files == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
