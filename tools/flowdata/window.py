"""What the window needs of the menu and the gameplay scenes.

On-screen controls of a touch screen, the pause on Escape, a crosshair, and room at the top
for the banner that the ad network shows there (50 reference units, the window's strip).
"""

from .interface import image, rect, text, ui
from .tree import find_object


BANNER_ROOM = 58  # the banner's 50 and a margin
TOUCH = [0.12, 0.15, 0.2, 0.55]
FIRE = [0.7, 0.16, 0.12, 0.7]


def touch_button(name, label, control, pos, size=100, color=TOUCH):
    # Added after the click on every button: a control held down plays no click.
    return ui(name, [rect((size, size), pos, (1, 0)), image("touch", color=color),
                     text(label, 20 if size < 140 else 28),
                     {"type": "Button", "actions": [], "control": control}])


def touch_controls():
    """Right of the screen, under the thumb: fire, and jump, reload, use and the camera's
    toggle beside it, the melee blow above reload and left of the minimap; the left half is
    the movement stick."""
    return [touch_button("FireButton", "FIRE", "fire", (-150, 250), 160, FIRE),
            touch_button("JumpButton", "JUMP", "jump", (-320, 150)),
            touch_button("ReloadButton", "RELOAD", "reload", (-320, 290)),
            touch_button("MeleeButton", "MELEE", "melee", (-320, 430)),
            touch_button("UseButton", "USE", "use", (-460, 150)),
            touch_button("CameraButton", "VIEW", "camera-toggle", (-460, 290))]


def crosshair():
    white = [1, 1, 1, 0.85]
    return ui("Crosshair", [rect((28, 28))], [
        ui("Across", [rect((28, 2)), image("crosshair", color=white)]),
        ui("Upright", [rect((2, 28)), image("crosshair", color=white)])])


def top_gap(r, height=720):
    """How far the top edge of a rectangle anchored at one point stays from the top."""
    if r.get("anchor_min") != r.get("anchor_max"):
        return None
    top = r["anchor_min"][1] * height + r["anchored_position"][1] + r["size"][1] / 2
    return height - top


def clear_of_banner(objects):
    """Moves down what the banner's strip would hide: the rectangles directly on the canvas
    and on its screens that come nearer the top than the banner reaches."""
    for o in objects:
        r = next((c for c in o.get("components", []) if c["type"] == "Rect"), None)
        gap = top_gap(r) if r else None
        if gap is None:
            clear_of_banner(o.get("children", []))
        elif gap < BANNER_ROOM:
            y = r["anchored_position"][1] - (BANNER_ROOM - gap)
            r["anchored_position"][1] = int(y) if y == int(y) else y


def shortcut(objects, name, key):
    o = find_object(objects, name)
    next(c for c in o["components"] if c["type"] == "Button")["shortcut"] = key


def window_menu(scene):
    """Escape (and a gamepad's back button) leaves a screen by its Back button."""
    canvas = find_object(scene["objects"], "Canvas")
    for screen in canvas["children"]:
        if any(c.get("name") == "Back" for c in screen.get("children", [])):
            shortcut(screen["children"], "Back", "Escape")
    clear_of_banner(canvas["children"])
    return scene


def window_gameplay(scene):
    """Escape pauses and resumes; the HUD gets the touch controls and a crosshair."""
    canvas = find_object(scene["objects"], "Canvas")
    screens = canvas["children"]
    hud = find_object(screens, "Hud")
    shortcut(hud["children"], "PauseButton", "Escape")
    shortcut(find_object(screens, "Pause")["children"], "Resume", "Escape")
    hud["children"] += [crosshair()] + touch_controls()
    clear_of_banner(screens)
    return scene
