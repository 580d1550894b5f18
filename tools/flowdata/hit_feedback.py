"""Combat feedback: hit markers, coins and the soldiers' health bars.

The weapon flags a hit on the hit-marker component at the top of the soldier's hierarchy:
the soldier itself when a wave spawned it, the "Enemies" object for the levels' groups.
A health bar writes its soldier's last health into the reward gate of the component on its
own second child, which can never be the top of a hierarchy. So the components that take
the flags open their gates in the data (edead -1) and pay for every hit in play.
"""

from .interface import full_rect, image, rect, ui
from .tree import find_object


MARKER_SPRITES = {"Body": "marker_body", "Head": "marker_head"}
OPEN_GATE = -1


def marker_display(id, image_id, own_canvas=False):
    """The marker display: a picture over the crosshair, hidden until a hit shows it. One
    outside the HUD is an interface of its own."""
    marker = ui("Marker", [rect((96, 96), (0, 90)),
                           image(MARKER_SPRITES["Head"], color=[1, 0.85, 0.2, 1])], id=image_id)
    comps = [{"type": "Canvas", "sort_order": 1}] if own_canvas else [full_rect()]
    return ui("HitMarker", comps, [marker], id=id)


def hit_marker(display, image_id, edead=None):
    c = {"type": "canvasactive", "Canvas": display}
    if edead is not None:
        c["edead"] = edead
    c.update(MARKER_SPRITES)
    c["coinImage"] = image_id
    return c


def with_hit_feedback(prefab):
    """The soldier prefab with its hit markers and health bar: the top object takes the hits
    of a wave soldier, the bar (child 1) has a component of its own for the bar to write."""
    root = prefab["objects"][0]
    children = root["children"]
    assert children[1]["name"] == "HealthBar"
    bar = children[1]
    bar["id"] = "healthbar"
    bar["components"] = bar.get("components", []) + [
        image("enemy_health", fill=1, color=[0.85, 0.1, 0.1, 1]),
        hit_marker("hitmarker", "markerimage")]
    children.append(marker_display("hitmarker", "markerimage", own_canvas=True))
    root["components"] += [hit_marker("hitmarker", "markerimage", OPEN_GATE),
                           {"type": "EnemyController", "Health": "healthbar"}]
    return prefab


def with_hit_markers(scene):
    """A gameplay scene whose pre-placed soldiers pay through the "Enemies" object, with the
    marker display on the HUD."""
    canvas = find_object(scene["objects"], "Canvas")
    hud = find_object(canvas["children"], "Hud")
    hud["children"].append(marker_display("hudmarker", "hudmarkerimage"))
    enemies = find_object(scene["objects"], "Enemies")
    enemies.setdefault("components", []).append(
        hit_marker("hudmarker", "hudmarkerimage", OPEN_GATE))
    return scene
