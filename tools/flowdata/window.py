"""What the window needs of the gameplay scenes: on-screen controls of a touch screen and the
stick's area, the pause on Escape, and a crosshair.

The controls keep clear of what the fight needs in view: the crosshair in the middle and the
gun in hand, drawn right of the middle and low (215 to 345 units right of the middle, up to
225 units from the bottom, whatever the window's shape, since both the view and the interface
scale with the window's height). Right of it, along the window's right edge, reload low and
fire above the gun, with jump and melee over it; use and the view's toggle stand left of fire,
above the gun's top. The stick works the lower left, under the minimap.
"""

from .gameplay import hud_screen
from .interface import icon, image, rect, text, ui
from .palette import c
from .tree import find_object


def touch_button(name, label, control, pos, icon_name, size=100, color=None):
    # Added after the click on every button: a control held down plays no click.
    assert size >= 84
    return ui(name, [rect((size, size), pos, (1, 0)), image("touch", color=color or c("touch")),
                     {"type": "Button", "actions": [], "control": control}],
              [icon(icon_name, size * 0.42, (0, size * 0.1)),
               ui("Label", [rect((size, 26), (0, -size * 0.26)), text(label, 24, color=c("ink"))])])


def touch_controls():
    # within 600 units of the bottom: the safe area is 630 high on a phone under a banner with
    # its home bar below
    return [touch_button("ReloadButton", "RELOAD", "reload", (-80, 80), "reload"),
            touch_button("FireButton", "FIRE", "fire", (-95, 302), "fire", 150, c("fire")),
            touch_button("JumpButton", "JUMP", "jump", (-80, 440), "jump"),
            touch_button("MeleeButton", "MELEE", "melee", (-80, 550), "melee"),
            touch_button("UseButton", "USE", "use", (-250, 300), "use"),
            touch_button("CameraButton", "VIEW", "camera-toggle", (-250, 415), "view")]


def stick_area():
    """The lower left, up to the minimap: a finger put down there works the stick."""
    return ui("StickArea", [{"type": "Rect", "size": [0, 0], "anchored_position": [0, 0],
                             "anchor_min": [0, 0], "anchor_max": [0.36, 0.48]},
                            {"type": "StickArea"}])


def touch_places():
    """The on-screen controls as the interface places them, for the touch-layout editor, which
    shows and resets them wherever it opens (the menu has no HUD to read them from)."""
    def part(o, child, kind):
        for ch in o.get("children", []):
            if ch["name"] == child:
                return next(c for c in ch["components"] if c["type"] == kind)
        return None

    def place(o):
        r = next(c for c in o["components"] if c["type"] == "Rect")
        b = next(c for c in o["components"] if c["type"] in ("Button", "StickArea"))
        label, icon_image = part(o, "Label", "Text"), part(o, "Icon", "Image")
        return {"control": b.get("control", "move"), "name": o["name"],
                "label": label["text"] if label else "MOVE",
                "icon": icon_image["sprite"] if icon_image else "",
                "size": r["size"], "anchored_position": r["anchored_position"],
                "anchor_min": r["anchor_min"], "anchor_max": r["anchor_max"]}
    def box(o):
        r = next(c for c in o["components"] if c["type"] == "Rect")
        return {"name": o["name"], "size": r["size"], "anchored_position": r["anchored_position"],
                "anchor_min": r["anchor_min"], "anchor_max": r["anchor_max"]}
    # What the fight keeps in view whatever the player's layout: the editor moves a control
    # off these (a mirrored layout's jump and melee would land on the minimap).
    hud = {o["name"]: o for o in hud_screen()["children"]}
    return {"reference": [1280, 720],
            "controls": [place(o) for o in [stick_area()] + touch_controls()],
            "keep_clear": [box(hud[n]) for n in KEEP_CLEAR]}


# The HUD's own pieces the player's controls never cover.
KEEP_CLEAR = ["PauseButton", "HealthTrack", "ClockPlate", "Minimap", "AmmoText"]


def crosshair():
    white = [1, 1, 1, 0.85]
    return ui("Crosshair", [rect((28, 28))], [
        ui("Across", [rect((28, 2)), image("crosshair", color=white)]),
        ui("Upright", [rect((2, 28)), image("crosshair", color=white)])])


def shortcut(objects, name, key):
    o = find_object(objects, name)
    next(c for c in o["components"] if c["type"] == "Button")["shortcut"] = key


def window_menu(scene):
    """Escape (and a gamepad's back button) leaves a screen by its Back button."""
    canvas = find_object(scene["objects"], "Canvas")
    for screen in canvas["children"]:
        if any(c.get("name") == "Back" for c in screen.get("children", [])):
            shortcut(screen["children"], "Back", "Escape")
    return scene


def window_gameplay(scene):
    """Escape pauses and resumes; the HUD gets the stick's area, the touch controls and a
    crosshair."""
    canvas = find_object(scene["objects"], "Canvas")
    screens = canvas["children"]
    hud = find_object(screens, "Hud")
    shortcut(hud["children"], "PauseButton", "Escape")
    shortcut(find_object(screens, "Pause")["children"], "Resume", "Escape")
    hud["children"] = [stick_area()] + hud["children"] + [crosshair()] + touch_controls()
    return scene
