"""The colours of the battlefields' ground and solids, and what each is made of."""


SAND = (0.78, 0.68, 0.48, 1)
ADOBE = (0.72, 0.56, 0.4, 1)
MUD_WALL = (0.62, 0.5, 0.36, 1)
CRATE = (0.52, 0.37, 0.22, 1)
SNOW = (0.9, 0.92, 0.95, 1)
CONCRETE = (0.58, 0.6, 0.64, 1)
BERM = (0.8, 0.84, 0.9, 1)
MATERIALS = {SAND: "sand", ADOBE: "sand", MUD_WALL: "sand", CRATE: "wood", SNOW: "snow",
             CONCRETE: "stone", BERM: "snow"}


def material(color):
    """What a solid of that colour is made of, for the sound of a bullet striking it ("":
    not said)."""
    return MATERIALS.get(tuple(color), "")
