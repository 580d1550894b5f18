"""Shapes and solids: boxes that block walking and sight, the ground, the edge walls, pines,
named points, and the props that dress them."""

from .materials import material


def look(kind, color, **fields):
    c = {"type": "Shape", "kind": kind, "color": list(color)}
    c.update({k: list(v) if isinstance(v, tuple) else v for k, v in fields.items()})
    return c


def collider(size, navigation, made_of):
    c = {"type": "BoxCollider", "size": list(size), "navigation": navigation}
    if made_of:
        c["material"] = made_of
    return c


# The props that dress the colliders named so (data/models/props, docs/models.md): their
# footprint's centre on their origin, long along x, and their size in metres.
PROPS = [("House", "house", (8.0, 5.0, 8.0)), ("Wall", "wall", (4.0, 1.2, 0.6)),
         ("Crate", "crate", (1.4, 1.4, 1.4)), ("Container", "container", (6.0, 2.7, 2.4)),
         ("Berm", "snowbank", (5.0, 1.2, 0.8)), ("Bunker", "bunker", (5.0, 3.0, 4.0))] + [
    (side + "Wall", "concrete_wall", (8.0, 3.0, 0.8)) for side in ("South", "North", "West", "East")]
# The props of the edge walls, by battlefield, the same way round.
EDGE_PROPS = [("outer_wall", (24.0, 3.0, 1.0)), ("concrete_wall_long", (24.0, 3.0, 0.8))]
GROUND_TILE = 16  # metres a side of a ground tile
GROUND_TILES = ["ground_sand", "ground_snow"]


def prop_model(prop):
    return {"type": "Model", "asset": "models/props/%s.glb" % prop}


def dressing(name, size, prop=None):
    """The props that stand on a collider of that size centred on their parent: the one its
    name (or `prop`, (name, size)) calls for, turned along the collider when it is longer in z,
    and set end to end, each stretched a little, where the collider is more than half as long
    again as the prop. An empty list where no prop fits."""
    for prefix, model, (px, py, pz) in [(name, prop[0], prop[1])] if prop else PROPS:
        if not name.startswith(prefix):
            continue
        sx, sy, sz = size
        along_z = sz > sx and px > pz
        if along_z:
            sx, sz = sz, sx
        n = max(1, round(sx / px)) if sx > 1.5 * px else 1
        out = []
        for i in range(n):
            o = {"name": "Look" if n == 1 else "Look%d" % i,
                 "position": [0, -sy / 2, 0],
                 "scale": [round(sx / n / px, 4), round(sy / py, 4), round(sz / pz, 4)],
                 "components": [prop_model(model)]}
            if n > 1:
                o["position"][2 if along_z else 0] = round((i - (n - 1) / 2) * sx / n, 4)
            if along_z:
                o["rotation"] = [0, 90, 0]
            out.append(o)
        return out
    return []


def solid(name, center, size, color, made_of=None, prop=None):
    """A box that blocks walking and sight: a wall, a building, a crate, drawn as its props
    where they fit."""
    o = {"name": name, "position": list(center), "components": [
        collider(size, "Obstacle", made_of or material(color))]}
    dress = dressing(name, size, prop)
    if dress:
        o["children"] = dress
    else:
        o["components"].append(look("Box", color, size=size))
    return o


def ground(center_z, size, color, tile=None):
    """The walkable ground, drawn as tiles of `tile` over its whole top (the edge ones run
    under the edge walls), or as a box of `color` without one."""
    if tile is None:
        return {"name": "Ground", "position": [0, -0.5, center_z], "components": [
            collider((size[0], 1, size[1]), "Walkable", material(color)),
            look("Box", color, size=(size[0], 1, size[1]))]}
    nx, nz = (int(-(-s // GROUND_TILE)) for s in size)
    tiles = [{"name": "Tile%d" % (i * nz + k),
              "position": [(i - (nx - 1) / 2) * GROUND_TILE, 0.5,
                           (k - (nz - 1) / 2) * GROUND_TILE],
              "components": [prop_model(tile)]}
             for i in range(nx) for k in range(nz)]
    return {"name": "Ground", "position": [0, -0.5, center_z], "components": [
        collider((size[0], 1, size[1]), "Walkable", material(color))], "children": tiles}


def edge_walls(center_z, size, color, prop=None):
    w, d = size
    z0, z1 = center_z - d / 2, center_z + d / 2
    return [solid("EdgeSouth", (0, 1.5, z0 - 0.5), (w + 2, 3, 1), color, prop=prop),
            solid("EdgeNorth", (0, 1.5, z1 + 0.5), (w + 2, 3, 1), color, prop=prop),
            solid("EdgeWest", (-w / 2 - 0.5, 1.5, center_z), (1, 3, d), color, prop=prop),
            solid("EdgeEast", (w / 2 + 0.5, 1.5, center_z), (1, 3, d), color, prop=prop)]


def pine(name, x, z):
    """A pine: the trunk blocks, the crown is only seen."""
    return {"name": name, "position": [x, 0, z], "components": [prop_model("pine")], "children": [
        {"name": "Trunk", "position": [0, 1.2, 0], "components": [
            collider((0.6, 2.4, 0.6), "Obstacle", "wood")]},
        {"name": "Crown", "position": [0, 3.4, 0]}]}


def point(name, id, pos):
    return {"name": name, "id": id, "position": list(pos)}
