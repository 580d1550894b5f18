"""The interface's colours, data/skin/palette.json: each a tint of the skin's grey pictures.

Light ink on dark slate, amber for what leads on, a muted red for what ends, olive green for
what grows (health, a gun's numbers). Each pair that puts text on a ground is listed with the
skin's sprite under it: the skin's contract test (tests/skin/check_skin.py) keeps every one of
them at a contrast of 4.5 to 1 or more as drawn.
"""

COLOURS = {
    "ink": [0.96, 0.95, 0.91, 1],        # text on the dark grounds
    "ink_dark": [0.09, 0.1, 0.11, 1],    # text on amber
    "muted": [0.74, 0.77, 0.8, 1],       # lesser text on the dark grounds
    "amber": [0.93, 0.66, 0.25, 1],      # what leads on: play, continue, select, buy
    "slate": [0.2, 0.3, 0.4, 1],         # the other buttons
    "danger": [0.66, 0.22, 0.18, 1],     # quit
    "locked": [0.3, 0.33, 0.37, 1],      # a level that is not open yet
    "panel": [0.1, 0.13, 0.16, 0.94],    # plates that hold a screen's parts
    "plate": [0.05, 0.06, 0.08, 0.88],   # behind a figure of the HUD, over the view
    "track": [0.04, 0.05, 0.06, 0.7],    # under a bar
    "good": [0.45, 0.75, 0.36, 1],       # health, a gun's numbers, a won level
    "gold": [1.0, 0.8, 0.25, 1],         # coins
    "shade": [0.02, 0.03, 0.05, 0.6],    # over the view behind a notice or the pause
    "touch": [0.14, 0.17, 0.22, 0.6],    # the touch controls' faces
    "fire": [0.75, 0.2, 0.15, 0.75],     # the fire control
    "hit": [0.95, 0.25, 0.18, 1],        # where a hit came from
    "map": [0.1, 0.14, 0.12, 0.75],      # the minimap's ground
}

# (text, ground, the skin's sprite the ground tints): the ground as drawn is the colour times
# that sprite's face grey; a see-through ground is taken over white, the brightest view.
TEXT_ON = [
    ("ink", "slate", "button"), ("ink_dark", "amber", "button"), ("ink", "danger", "button"),
    ("ink", "locked", "button"), ("ink", "panel", "panel"), ("muted", "panel", "panel"),
    ("ink", "plate", "plate"), ("gold", "plate", "plate"), ("good", "panel", "panel"),
    ("gold", "panel", "panel"), ("ink", "shade_panel", "panel"), ("ink", "slate_pressed", "button"),
]


def c(name):
    return list(COLOURS[name])


def palette():
    colours = dict(COLOURS)
    # Pressed, a button is drawn brighter; a notice's panel sits over the shade.
    colours["slate_pressed"] = [min(1, v + (1 - v) * 0.22) for v in COLOURS["slate"][:3]] + [1]
    colours["shade_panel"] = COLOURS["panel"]
    return {"colours": colours,
            "text_on": [{"text": t, "ground": g, "sprite": s} for t, g, s in TEXT_ON]}
