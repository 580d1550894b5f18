#!/usr/bin/env python3
"""The interface's skin keeps its contract: data/skin/ui.png and ui.json are what the skin's
generator writes from the icon font (a hand edit, or a generator change not run, fails here);
every sprite the scenes name as an icon is in it; and each pair of the palette that puts text
on a ground keeps a contrast of at least 4.5 to 1 as it is drawn (the ground's colour times
the grey of the skin's face under the label, a see-through ground over the brightest view).

    check_skin.py GENERATOR ICON_FONT     (ends with 77, skipped, without the icon font)
"""
import filecmp
import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SKIN = os.path.join(ROOT, "data", "skin")
GENERATOR = FONT = None


def luminance(rgb):
    def channel(c):
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def drawn(ground, face, behind=(1, 1, 1)):
    """The colour a ground of the skin shows: tinted face, over `behind` where see-through."""
    a = ground[3] if len(ground) > 3 else 1
    return [face * g * a + w * (1 - a) for g, w in zip(ground[:3], behind)]


def sprites_named(value, out):
    if isinstance(value, dict):
        if value.get("type") == "Image" and value.get("sprite"):
            out.add(value["sprite"])
        for v in value.values():
            sprites_named(v, out)
    elif isinstance(value, list):
        for v in value:
            sprites_named(v, out)


class Skin(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(os.path.join(SKIN, "ui.json")) as f:
            cls.index = json.load(f)
        with open(os.path.join(SKIN, "palette.json")) as f:
            cls.palette = json.load(f)

    def test_the_files_are_what_the_generator_writes(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([GENERATOR, FONT, out], check=True)
            for name in ("ui.png", "ui.json"):
                self.assertTrue(filecmp.cmp(os.path.join(out, name), os.path.join(SKIN, name),
                                            shallow=False),
                                "data/skin/%s differs from what tools/gen_skin.cpp writes" % name)

    def test_every_icon_and_skin_sprite_named_by_the_scenes_is_in_the_atlas(self):
        names = set()
        for folder in ("scenes", "prefabs"):
            for f in os.listdir(os.path.join(ROOT, "data", folder)):
                with open(os.path.join(ROOT, "data", folder, f)) as fh:
                    sprites_named(json.load(fh), names)
        sprites = self.index["sprites"]
        skin_like = {n for n in names if n.startswith("icon_") or n.startswith("hit_") or
                     n.startswith("button") or n in ("panel", "plate", "bar", "disc", "vignette")}
        missing = sorted(n for n in skin_like if n not in sprites)
        self.assertEqual(missing, [], "named by the scenes, not in data/skin/ui.json")
        for n, s in sprites.items():
            self.assertTrue(0 <= s["x"] and s["x"] + s["w"] <= self.index["width"] and
                            0 <= s["y"] and s["y"] + s["h"] <= self.index["height"], n)
            self.assertLess(2 * s.get("border", 0), min(s["w"], s["h"]) + 1, n)

    def test_text_on_every_ground_keeps_a_contrast_of_four_and_a_half(self):
        colours = self.palette["colours"]
        sprites = self.index["sprites"]
        self.assertGreater(len(self.palette["text_on"]), 5)
        low = []
        for pair in self.palette["text_on"]:
            ink, ground = colours[pair["text"]], colours[pair["ground"]]
            face = sprites[pair["sprite"]].get("face", 1) if pair.get("sprite") else 1
            shown = drawn(ground, face)
            c = contrast(ink, shown)
            if c < 4.5:
                low.append("%s on %s: %.2f" % (pair["text"], pair["ground"], c))
        self.assertEqual(low, [])

    def test_the_contrast_figure_is_the_usual_one(self):
        self.assertAlmostEqual(contrast([1, 1, 1], [0, 0, 0]), 21, places=5)
        self.assertAlmostEqual(contrast([0.5, 0.5, 0.5], [0.5, 0.5, 0.5]), 1, places=5)
        # a see-through black ground over white shows grey
        self.assertAlmostEqual(drawn([0, 0, 0, 0.5], 1)[0], 0.5)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__.strip())
        sys.exit(2)
    GENERATOR, FONT = sys.argv[1], sys.argv[2]
    if not FONT or not os.path.exists(FONT) or FONT.endswith("NOTFOUND"):
        print("skipped: no icon font (scripts/setup.sh installs fonts-material-design-icons-iconfont)")
        sys.exit(77)
    unittest.main(argv=sys.argv[:1])
