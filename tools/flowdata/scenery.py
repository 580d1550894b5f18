"""What a battlefield shows that play never meets: the land beyond its edge walls and the marks
and stones on its ground (data/models/scenery, written by tools/gen_models.py). Models only: no
collider, no navigation, nothing that steps; the battlefield's solids are left as they are."""

NAMES = ["desert", "snow"]


def scenery(env):
    name = NAMES[env]

    def look(what, shadow):
        return {"type": "Model", "asset": "models/scenery/%s_%s.glb" % (name, what),
                "casts_shadow": shadow}
    # the land is far, its shadow out of the sun's range; the stones' shadows sit them down
    return {"name": "Scenery", "children": [
        {"name": "Land", "components": [look("land", False)]},
        {"name": "Marks", "components": [look("marks", True)]}]}
