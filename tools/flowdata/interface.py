"""The interface's building blocks: rectangles, texts, images, buttons, screens and the
palette they are drawn in, and the ad network's object that the menu and the gameplay scenes
hold."""


GUI = "gui"  # id of the Canvas that holds GuiManager

# What the interface looks like when drawn: light text on dark blue buttons, green bars,
# a dark backdrop behind the menu's screens and a shade over the game behind its notices.
BUTTON = [0.16, 0.32, 0.52, 1]
BAR = [0.3, 0.75, 0.35, 1]
MAP = [0.1, 0.14, 0.12, 0.75]
PANEL = [0.12, 0.15, 0.2, 0.95]
BACKDROP = [0.08, 0.1, 0.15, 1]
SHADE = [0, 0, 0, 0.55]


def rect(size, pos=(0, 0), anchor=(0.5, 0.5)):
    return {"type": "Rect", "size": list(size), "anchored_position": list(pos),
            "anchor_min": list(anchor), "anchor_max": list(anchor)}


def full_rect():
    return {"type": "Rect", "size": [0, 0], "anchored_position": [0, 0],
            "anchor_min": [0, 0], "anchor_max": [1, 1]}


def text(s, size=28):
    return {"type": "Text", "text": s, "font_size": size}


def image(sprite, fill=None, color=None):
    c = {"type": "Image", "sprite": sprite}
    if fill is not None:
        c["fill"] = fill
    if color is not None:
        c["color"] = color
    return c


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


def button(name, label, op, arg=None, size=(260, 70), pos=(0, 0), anchor=(0.5, 0.5), id=None,
           active=True, component="GuiManager"):
    action = {"target": GUI, "component": component, "op": op}
    if arg is not None:
        action["arg"] = str(arg)
    return ui(name, [rect(size, pos, anchor), image("button", color=BUTTON), text(label, 26),
                     {"type": "Button", "actions": [action]}], id=id, active=active)


def screen(name, number, children, shown=False, backdrop=None):
    comps = [full_rect()]
    if backdrop is not None:
        comps.append(image("backdrop", color=backdrop))
    return ui(name, comps, children, id="s%d" % number, active=shown)


def placeholder(number, what):
    # Keeps the screen numbers aligned in a scene that has no use for this screen.
    return screen("Unused%d" % number, number, [ui("Note", [rect((600, 60)), text(what, 20)])])


def title(s, y=280):
    return ui("Title", [rect((900, 90), (0, y)), text(s, 48)])


def ads():
    return {"prefab": "AdsManager"}
