"""Characters and guns drawn as model files, and the ground the soldiers' clips cover."""


def model_look(asset, clips, tint=(1, 1, 1, 1), once=("die", "hit")):
    """A character drawn as a model file: (state, clip) or (state, clip, ground speed) in
    order of precedence; the clips of `once` play once (a death is held at its end)."""
    entries = []
    for c in clips:
        e = {"state": c[0], "clip": c[1]}
        if len(c) > 2:
            e["ground_speed"] = c[2]
        if c[1] in once:
            e["loop"] = False
        entries.append(e)
    return {"type": "Model", "asset": asset, "tint": list(tint), "clips": entries}


# Metres a second the shipped soldiers' walk and run clips cover at rate 1 (docs/models.md).
WALK_GROUND_SPEED = 1.5
RUN_GROUND_SPEED = 4.0
