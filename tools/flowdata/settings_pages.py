"""The settings pages after the first (the sound and music switches): the player's controls,
and the picture and sound. Each row is a SettingControl over one stored setting: a figure
stepped by its - and + buttons or dragged along its bar, or a row of choices with the chosen one lit. Both
pages sit in the safe area's 960 x 670 units; their tabs lead from one to the other.
"""

from .interface import (CONTROL, DISPLAY, GUI, INK, SHADE, back, button, image, rect, screen,
                        text, ui)
from .palette import c

PAGES = (14, 15)  # the pages' screen numbers, after the menu's own
COLUMN_X = (-248, 248)
COLUMN_W = 460
ROW_TOP = 225  # the first row's top, from the middle of the safe area
ROW_PITCH = 136
GAP = 8
LABEL = 28

CONTROLS = [
    # (key, label, kind, what): kind "step" takes the step, "choose" the (word, value) pairs
    ("LookTouch", "Look speed: touch", "step", 10),
    ("LookMouse", "Look speed: mouse", "step", 10),
    ("LookPad", "Look speed: gamepad", "step", 10),
    ("AimDownSights", "Look speed aiming", "step", 10),
    ("InvertLook", "Invert vertical look", "choose", [("Off", 0), ("On", 1)]),
    ("AimAssist", "Aim assist", "choose", [("Off", 0), ("Low", 1), ("High", 2)]),
    ("AutoFire", "Auto-fire", "choose", [("Off", 0), ("On", 1)]),
]
SOUND_AND_VIEW = [
    ("GraphicsMode", "Graphics", "choose",
     [("Auto", 0), ("Low", 1), ("Medium", 2), ("High", 3)]),
    ("FrameRateCap", "Frame rate cap", "choose", [("30", 30), ("60", 60)]),
    ("Subtitles", "Subtitles", "choose", [("Off", 0), ("On", 1)]),
    ("SubtitleSize", "Subtitle size", "choose", [("Small", 0), ("Medium", 1), ("Large", 2)]),
    ("MusicVolume", "Music volume", "step", 10),
    ("EffectsVolume", "Effects volume", "step", 10),
    ("VoicesVolume", "Voices volume", "step", 10),
    ("Haptics", "Haptics", "choose", [("Off", 0), ("On", 1)]),
]


def row_box(index):
    """The row's place: four rows down each of two columns."""
    col, row = index // 4, index % 4
    top = ROW_TOP - ROW_PITCH * row
    height = 34 + GAP + CONTROL
    return (COLUMN_W, height), (COLUMN_X[col], top - height / 2)


def wired(b, target, op, arg=None):
    action = {"target": target, "component": "SettingControl", "op": op}
    if arg is not None:
        action["arg"] = str(arg)
    for comp in b["components"]:
        if comp["type"] == "Button":
            comp["actions"] = [action]
    return b


def control_line_y(size):
    return -size[1] / 2 + CONTROL / 2


def step_row(key, rid, size, by):
    y = control_line_y(size)
    side = CONTROL
    track_w = COLUMN_W - 2 * (side + GAP)
    minus = wired(button("Less", "-", None, size=(side, side), pos=(-COLUMN_W / 2 + side / 2, y),
                         font_size=48, font=DISPLAY), rid, "step", -by)
    plus = wired(button("More", "+", None, size=(side, side), pos=(COLUMN_W / 2 - side / 2, y),
                        font_size=48, font=DISPLAY), rid, "step", by)
    track = ui("Track", [rect((track_w, 40), (0, y)), image("bar", color=c("track"))])
    bar = ui("Bar", [rect((track_w, 40), (0, y)), image("bar", fill=1, color=c("good"))],
             id=rid + "_bar")
    # over the bar, as high as the buttons: a finger or the mouse drags the value along it
    slide = ui("Slide", [rect((track_w, side), (0, y)),
                         {"type": "Button", "actions": [], "slides": True}], id=rid + "_slide")
    control = {"type": "SettingControl", "key": key, "readout": rid + "_value",
               "bar": rid + "_bar", "slide": rid + "_slide", "snap": by}
    return [minus, track, bar, slide, plus], control


def choose_row(key, rid, size, choices):
    y = control_line_y(size)
    n = len(choices)
    w = (COLUMN_W - GAP * (n - 1)) / n
    kids, ids = [], []
    for i, (word, value) in enumerate(choices):
        bid = "%s_%d" % (rid, value)
        x = -COLUMN_W / 2 + w / 2 + i * (w + GAP)
        # four to a row leave a word like "Medium" little room
        kids.append(wired(button(word.replace(" ", ""), word, None, size=(w, CONTROL), pos=(x, y),
                                 id=bid, font_size=28 if n < 4 else 26), rid, "choose", value))
        ids.append(bid)
    words = [""] * (choices[-1][1] - choices[0][1] + 1)
    for word, value in choices:
        words[value - choices[0][1]] = word
    control = {"type": "SettingControl", "key": key, "choices": ids,
               "values": [v for _, v in choices],
               "ground": c("slate"), "ink": c("ink"),
               "lit_ground": c("amber"), "lit_ink": c("ink_dark")}
    return kids, control


def setting_row(index, key, label, kind, what):
    size, pos = row_box(index)
    rid = "set_" + key.lower()
    head_y = size[1] / 2 - 17
    head = [ui("Label", [rect((COLUMN_W - 130, 34), (-65, head_y)), text(label, LABEL, None, INK, 0)])]
    if kind == "step":
        kids, control = step_row(key, rid, size, what)
        head.append(ui("Value", [rect((120, 34), (COLUMN_W / 2 - 60, head_y)),
                                 text("", LABEL, DISPLAY, INK, 1)], id=rid + "_value"))
    else:
        kids, control = choose_row(key, rid, size, what)
    return ui(key, [rect(size, pos), control], head + kids, id=rid)


def edit_row(index, page_id):
    """The touch layout's row: its editor opens over the live HUD."""
    size, pos = row_box(index)
    head_y = size[1] / 2 - 17
    edit = button("Edit", "Edit", "edit_touch_layout", size=(COLUMN_W, CONTROL),
                  pos=(0, control_line_y(size)), component="SettingsPage")
    for comp in edit["components"]:
        if comp["type"] == "Button":
            comp["actions"][0]["target"] = page_id
    return ui("TouchLayout", [rect(size, pos)], [
        ui("Label", [rect((COLUMN_W, 34), (0, head_y)), text("Touch layout", LABEL, None, INK, 0)]),
        edit])


def tabs(current):
    out = []
    for i, (number, word) in enumerate(zip(PAGES, ("Controls", "Sound & view"))):
        out.append(button("Tab%d" % (i + 1), word, "setuipanel", number, size=(226, CONTROL),
                          pos=(-117 + 234 * i, -62), anchor=(0.5, 1), font_size=28,
                          style="amber" if number == current else "slate"))
    return out


def page(name, number, rows, extra=()):
    page_id = "s%d" % number
    children = tabs(number) + [setting_row(i, *r) for i, r in enumerate(rows)]
    children += [f(len(rows), page_id) for f in extra]
    s = screen(name, number, children + [back("setuipanel", 12)], backdrop=SHADE)
    s["components"].append({"type": "SettingsPage"})
    return s


def settings_pages():
    return [page("SettingsControls", PAGES[0], CONTROLS, [edit_row]),
            page("SettingsSoundView", PAGES[1], SOUND_AND_VIEW)]


def more_button(y):
    """The way from the first page to the others, below its last button."""
    return button("MoreSettings", "More settings", "setuipanel", PAGES[0], size=(420, CONTROL),
                  pos=(0, y), icon_name="more")


def with_settings_pages(screens, gui):
    """The pages after the settings screen (12) and its button to them; GuiManager learns them
    as screens of its own."""
    first = next(o for o in screens if o.get("id") == "s12")
    lowest = min(o["components"][0]["anchored_position"][1] for o in first["children"]
                 if o["name"] not in ("Title", "Back"))
    first["children"].insert(len(first["children"]) - 1, more_button(lowest - 110))
    at = next(i for i, o in enumerate(screens) if o.get("id") == "s13")
    screens[at + 1:at + 1] = settings_pages()
    gui["uipanel"] = gui["uipanel"] + ["s%d" % n for n in PAGES]
