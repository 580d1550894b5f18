"""What the menu's screens stand over: the desert battlefield seen from behind its start,
drawn only (nothing of it blocks, is walked or is seen by anyone), in its own light, with the
menu's camera drifting slowly across it while no gun is on display."""

from .battlefields import battlefield

CAMERA_AT = [0, 3.2, -24]


def menu_camera():
    # The gun on display is framed from the camera's place at rest: it holds still there
    # while the shop is open.
    return {"name": "Main Camera", "tag": "MainCamera", "position": list(CAMERA_AT),
            "components": [{"type": "Camera", "background": [0.08, 0.1, 0.15, 1]},
                           {"type": "AudioListener"},
                           {"type": "CameraDrift", "yaw": 9, "sway": 1.5, "period": 48,
                            "hold": "gunsmanager"}]}


def drawn_only(o):
    """The object without what makes it solid or found: its colliders go."""
    o = dict(o)
    if "components" in o:
        o["components"] = [c for c in o["components"] if c["type"] != "BoxCollider"]
    if "children" in o:
        o["children"] = [drawn_only(k) for k in o["children"]]
    return o


def menu_backdrop():
    ground, scenery, sun = battlefield(0)
    ground = drawn_only(ground)
    ground["name"] = "Backdrop"
    return [ground, scenery, sun]


# Where each battlefield's picture in the menu is taken from: over the start, looking in.
OVERLOOKS = [([0, 6, -4], [15, 0, 0]), ([-6, 7, 4], [16, 35, 0])]


def overlook(env):
    """A battlefield drawn only, under its sky, seen from above its start: the scene that
    tools/gen_battlefield_pictures.sh takes the menu's pictures of the battlefields in."""
    ground, scenery, sun = battlefield(env)
    position, rotation = OVERLOOKS[env]
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": position,
              "rotation": rotation, "components": [{"type": "Camera"}]}
    return {"objects": [camera, drawn_only(ground), scenery, sun]}
