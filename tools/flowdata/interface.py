"""The interface's building blocks: rectangles, texts, images, icons, buttons, panels and
screens in the skin's pictures (data/skin: tools/gen_skin.cpp) and the palette's colours, and
the ad network's object that the menu and the gameplay scenes hold.

Sizes are reference units of a 1280 x 720 canvas scaled by the window's short side, laid out
in the safe area (the window less the device's cut-outs and a banner while one shows): every
screen fits 960 x 670 of them (a 4:3 window under a banner), its corners anchored to the safe
area's, so a wider window spreads them out. A control is at least 84 units across its short
side and a text at least 24 units high: a thumb's 44 and a phone's 11 points on any shape.
"""

from .palette import c

GUI = "gui"  # id of the Canvas that holds GuiManager
DISPLAY = "display"  # the titles' and figures' face

CONTROL = 88  # a button's usual height
SMALLEST_TEXT = 24

BAR = c("good")
MAP = c("map")
PANEL = c("panel")
SHADE = c("shade")
BACKDROP = [0.07, 0.09, 0.12, 1]
INK = c("ink")


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), bleed=False):
    r = {"type": "Rect", "size": list(size), "anchored_position": list(pos),
         "anchor_min": list(anchor), "anchor_max": list(anchor)}
    if bleed:
        r["bleed"] = True
    return r


def full_rect(bleed=False):
    r = {"type": "Rect", "size": [0, 0], "anchored_position": [0, 0],
         "anchor_min": [0, 0], "anchor_max": [1, 1]}
    if bleed:
        r["bleed"] = True
    return r


def text(s, size=30, font=None, color=None, align=None):
    assert size >= SMALLEST_TEXT, s
    t = {"type": "Text", "text": s, "font_size": size}
    if color is not None:
        t["color"] = color
    if font:
        t["font"] = font
    if align is not None:
        t["align"] = align
    return t


def image(sprite, fill=None, color=None):
    i = {"type": "Image", "sprite": sprite}
    if fill is not None:
        i["fill"] = fill
    if color is not None:
        i["color"] = color
    return i


def ui(name, comps, children=None, id=None, active=True):
    o = {"name": name}
    if id:
        o["id"] = id
    o["layer"] = 5
    if not active:
        o["active"] = False
    o["components"] = comps
    if children:
        o["children"] = children
    return o


def icon(name, size=48, pos=(0, 0), anchor=(0.5, 0.5), color=None, id=None, active=True,
         object_name="Icon"):
    return ui(object_name, [rect((size, size), pos, anchor),
                            image("icon_" + name, color=color or INK)], id=id, active=active)


def label_align(width, label, size, room):
    """Where a label sits across its button so that it clears `room` units at the left (an
    icon's), from a guess of its width in the body face."""
    guess = len(label) * size * 0.56
    if not room or guess >= width:
        return None
    left = (room + width - 16) / 2 - guess / 2
    return round(max(0.0, min(1.0, left / (width - guess))), 3)


STYLES = {"slate": ("slate", "ink"), "amber": ("amber", "ink_dark"),
          "danger": ("danger", "ink")}


def button(name, label, op, arg=None, size=(360, CONTROL), pos=(0, 0), anchor=(0.5, 0.5),
           id=None, active=True, component="GuiManager", icon_name=None, style="slate",
           font_size=30, font=None, children=None):
    assert min(size) >= 84, name
    ground, ink = STYLES[style]
    action = {"target": GUI, "component": component, "op": op}
    if arg is not None:
        action["arg"] = str(arg)
    kids = []
    room = 0
    if icon_name:
        side = min(52, size[1] - 32)
        if label:
            kids.append(icon(icon_name, side, (-size[0] / 2 + 18 + side / 2, 0), color=c(ink)))
            room = 18 + side
        else:
            kids.append(icon(icon_name, min(size) - 30, color=c(ink)))
    comps = [rect(size, pos, anchor), image("button", color=c(ground))]
    if label:
        comps.append(text(label, font_size, font, c(ink), label_align(size[0], label, font_size, room)))
    comps.append({"type": "Button", "actions": [action]})
    return ui(name, comps, kids + (children or []), id=id, active=active)


def panel(name, size, pos=(0, 0), children=None, anchor=(0.5, 0.5), id=None, active=True,
          color=None):
    return ui(name, [rect(size, pos, anchor), image("panel", color=color or PANEL)], children,
              id=id, active=active)


def screen(name, number, children, shown=False, backdrop=None):
    comps = [full_rect(bleed=backdrop is not None)]
    if backdrop is not None:
        comps.append(image("backdrop", color=backdrop))
    return ui(name, comps, children, id="s%d" % number, active=shown)


def placeholder(number, what):
    # Keeps the screen numbers aligned in a scene that has no use for this screen.
    return screen("Unused%d" % number, number,
                  [ui("Note", [rect((600, 60)), text(what, 28, color=c("muted"))])])


def title(s, size=60):
    """A screen's title at the top middle of the safe area, clear of a corner's button."""
    return ui("Title", [rect((480, 84), (0, -62), (0.5, 1)), text(s, size, DISPLAY, INK)])


def back(op, arg=None):
    """The way back, in the top left corner."""
    return button("Back", "Back", op, arg, size=(200, CONTROL), pos=(116, -62), anchor=(0, 1),
                  icon_name="back")


def ads():
    return {"prefab": "AdsManager"}
