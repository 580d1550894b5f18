"""The two battlefields and their twenty levels, for tools/gen_flow_data.py.

Each battlefield is ground to walk on, walls round the edge, buildings and low cover that
block walking and sight (default layer, which soldiers' and agents' sight casts test), the
player's start and the three spawn points of the later levels, the wave spawn points and the
routes and posts of the agents. Each level is a group under "Enemies" that the level manager
switches on: the soldiers placed for it, its own wave spawner, its hostile agents (guards,
patrols, a spawn point of hunters). Levels grow harder by how many come, how well they shoot
and how much they take, never by changing what the game's code does.
"""

# --- soldiers ------------------------------------------------------------------------------

# What a soldier is at each tier: the brain's aim, rate of fire, bullet damage, reach and pace,
# and the hit points it takes. A shot of gun 0 does 20 (40 to the head): three body shots
# fell a recruit, and the gun a player has bought by a tier's levels takes two or three for
# its soldiers. Hits pay, so soldiers that soak up many hits would flood the shop with
# coins; they are dangerous by their aim and bullets instead.
TIERS = [
    # accuracy, fire rate, bullet damage, attack range, speed, health
    (0.30, 0.55, 5.4, 16, 2.6, 60),
    (0.34, 0.6, 6.08, 17, 2.8, 70),
    (0.38, 0.65, 6.75, 19, 3.0, 85),
    (0.40, 0.65, 6.75, 21, 3.3, 100),
    (0.42, 0.7, 7.43, 23, 3.6, 115),
]
TIER_NAMES = ["SoldierRecruit", "SoldierRegular", "SoldierVeteran", "SoldierElite",
              "SoldierCommando"]


def soldier_fields(tier):
    accuracy, rate, damage, reach, speed, health = TIERS[tier]
    return {"SoldierBrain": {"accuracy": accuracy, "fireRate": rate, "bulletDamage": damage,
                             "attackRange": reach, "speed": speed},
            "SoldierHealth": {"health": health}}


def placed_soldier(name, pos, tier, yaw=180):
    # the tier's prefab draws the tier's model; its values are the same fields
    return {"prefab": TIER_NAMES[tier], "name": name, "position": list(pos), "rotation": [0, yaw, 0],
            "fields": soldier_fields(tier)}


# --- shapes and solids ---------------------------------------------------------------------

def look(kind, color, **fields):
    c = {"type": "Shape", "kind": kind, "color": list(color)}
    c.update({k: list(v) if isinstance(v, tuple) else v for k, v in fields.items()})
    return c


def material(color):
    """What a solid of that colour is made of, for the sound of a bullet striking it ("":
    not said)."""
    return MATERIALS.get(tuple(color), "")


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


# --- the two battlefields ------------------------------------------------------------------

SAND = (0.78, 0.68, 0.48, 1)
ADOBE = (0.72, 0.56, 0.4, 1)
MUD_WALL = (0.62, 0.5, 0.36, 1)
CRATE = (0.52, 0.37, 0.22, 1)
SNOW = (0.9, 0.92, 0.95, 1)
CONCRETE = (0.58, 0.6, 0.64, 1)
BERM = (0.8, 0.84, 0.9, 1)
MATERIALS = {SAND: "sand", ADOBE: "sand", MUD_WALL: "sand", CRATE: "wood", SNOW: "snow",
             CONCRETE: "stone", BERM: "snow"}

DESERT = {
    "title": "Desert outpost",
    "clock": 150,
    "ground": (30, (70, 110)),
    "ground_color": SAND,
    "edge_color": MUD_WALL,
    "start": ((0, 0, -15), 0),
    "player_spawns": [(-22, 0, -18), (0, 0, -21), (22, 0, -18)],
    "wave_points": [(-22, 0, 78), (0, 0, 80), (22, 0, 78), (0, 0, 70)],
    "solids": [
        # buildings
        ("House1", (-19, 2.5, 22), (9, 5, 7), ADOBE), ("House2", (19, 2.5, 30), (8, 5, 8), ADOBE),
        ("House3", (-9, 2.5, 52), (7, 5, 9), ADOBE), ("House4", (15, 2.5, 60), (9, 5, 6), ADOBE),
        ("House5", (-24, 2.5, 66), (6, 5, 8), ADOBE),
        # low mud walls
        ("Wall1", (-8, 0.6, 6), (5, 1.2, 0.6), MUD_WALL), ("Wall2", (7, 0.6, 10), (4, 1.2, 0.6), MUD_WALL),
        ("Wall3", (0, 0.6, 20), (6, 1.2, 0.6), MUD_WALL), ("Wall4", (-4, 0.6, 34), (4, 1.2, 0.6), MUD_WALL),
        ("Wall5", (8, 0.6, 40), (5, 1.2, 0.6), MUD_WALL), ("Wall6", (-16, 0.6, 42), (4, 1.2, 0.6), MUD_WALL),
        ("Wall7", (26, 0.6, 46), (0.6, 1.2, 5), MUD_WALL), ("Wall8", (3, 0.6, 70), (6, 1.2, 0.6), MUD_WALL),
        # crates
        ("Crate1", (-3, 0.7, 13), (1.4, 1.4, 1.4), CRATE), ("Crate2", (12, 0.7, 18), (1.4, 1.4, 1.4), CRATE),
        ("Crate3", (-13, 0.7, 30), (1.4, 1.4, 1.4), CRATE), ("Crate4", (5, 0.7, 48), (1.4, 1.4, 1.4), CRATE),
        ("Crate5", (-20, 0.7, 52), (1.4, 1.4, 1.4), CRATE), ("Crate6", (22, 0.7, 70), (1.4, 1.4, 1.4), CRATE),
        ("Crate7", (-6, 0.7, 75), (1.4, 1.4, 1.4), CRATE), ("Crate8", (27, 0.7, 12), (1.4, 1.4, 1.4), CRATE),
        ("Crate9", (-28, 0.7, 8), (1.4, 1.4, 1.4), CRATE),
    ],
    "pines": [],
    "placed": [(0, 0, 23), (-8, 0, 37), (10, 0, 43), (-15, 0, 45), (20, 0, 50), (-3, 0, 57)],
    "guards": [((-19, 0, 28), 200), ((19, 0, 36), 160), ((-9, 0, 59), 180)],
    "routes": [[(-26, 0, 36), (0, 0, 30), (26, 0, 38), (0, 0, 44)],
               [(-29, 0, 58), (-10, 0, 66), (8, 0, 68), (29, 0, 62)]],
    "hunters": (0, 0, 82),
    "friends": [("Buddy", (3, 0, -12), 0), ("Sentry", (-8, 0, -9), 20)],
}

SNOWFIELD = {
    "title": "Snow base",
    "clock": 170,
    "ground": (20, (100, 100)),
    "ground_color": SNOW,
    "edge_color": CONCRETE,
    "start": ((-38, 0, -20), 40),
    "player_spawns": [(-44, 0, -24), (-30, 0, -26), (-45, 0, -8)],
    "wave_points": [(40, 0, 64), (46, 0, 48), (20, 0, 66), (30, 0, 55)],
    "solids": [
        # the compound: a walled yard with three ways in, and a bunker inside
        ("SouthWallA", (9, 1.5, 28), (10, 3, 0.8), CONCRETE), ("SouthWallB", (23, 1.5, 28), (10, 3, 0.8), CONCRETE),
        ("NorthWallA", (12, 1.5, 48), (16, 3, 0.8), CONCRETE), ("NorthWallB", (26, 1.5, 48), (4, 3, 0.8), CONCRETE),
        ("WestWallA", (4, 1.5, 32), (0.8, 3, 8), CONCRETE), ("WestWallB", (4, 1.5, 44), (0.8, 3, 8), CONCRETE),
        ("EastWall", (28, 1.5, 38), (0.8, 3, 20.8), CONCRETE),
        ("Bunker", (12, 1.5, 40), (5, 3, 4), CONCRETE),
        # shipping containers
        ("Container1", (-20, 1.3, 10), (6, 2.6, 2.4), (0.3, 0.45, 0.6, 1)),
        ("Container2", (-8, 1.3, 18), (2.4, 2.6, 6), (0.65, 0.3, 0.2, 1)),
        ("Container3", (-28, 1.3, 32), (6, 2.6, 2.4), (0.3, 0.5, 0.35, 1)),
        ("Container4", (36, 1.3, 16), (2.4, 2.6, 6), (0.65, 0.3, 0.2, 1)),
        ("Container5", (40, 1.3, 40), (6, 2.6, 2.4), (0.3, 0.45, 0.6, 1)),
        ("Container6", (-10, 1.3, 55), (6, 2.6, 2.4), (0.6, 0.55, 0.2, 1)),
        # snow berms
        ("Berm1", (-25, 0.55, -8), (5, 1.1, 0.8), BERM), ("Berm2", (-12, 0.55, 12), (4, 1.1, 0.8), BERM),
        ("Berm3", (-2, 0.55, 22), (5, 1.1, 0.8), BERM), ("Berm4", (18, 0.55, 20), (5, 1.1, 0.8), BERM),
        ("Berm5", (-16, 0.55, 34), (0.8, 1.1, 5), BERM), ("Berm6", (36, 0.55, 32), (0.8, 1.1, 5), BERM),
    ],
    "pines": [(-30, -5), (-22, 0), (-35, 12), (-14, 4), (-2, 8), (8, 14), (-24, 22), (-4, 32),
              (-38, 40), (-18, 44), (32, 4), (44, 26), (20, 58), (36, 62), (-30, 60), (0, 64)],
    "placed": [(10, 0, 34), (22, 0, 42), (16, 0, 45), (8, 0, 44), (24, 0, 32), (-6, 0, 40)],
    "guards": [((16, 0, 24), 200), ((0, 0, 38), 250), ((22, 0, 52), 160)],
    "routes": [[(0, 0, 24), (32, 0, 24), (32, 0, 52), (0, 0, 52)],
               [(-30, 0, 20), (-12, 0, 26), (-20, 0, 48), (-36, 0, 36)]],
    "hunters": (44, 0, 64),
    "friends": [("Buddy", (-35, 0, -16), 40), ("Sentry", (-30, 0, -13), 60)],
}

ENVIRONMENTS = [DESERT, SNOWFIELD]


def atmosphere(env):
    """The air of a battlefield: a warm hazy sky over the desert, a pale cold one over snow,
    and the light each ground throws back up."""
    if env == 0:
        return {"type": "Atmosphere", "sky_top": [0.3, 0.5, 0.78], "sky_horizon": [0.86, 0.8, 0.68],
                "ground_ambient": [0.3, 0.25, 0.17], "fog_color": [0.86, 0.8, 0.68],
                "fog_start": 50, "fog_end": 220}
    return {"type": "Atmosphere", "sky_top": [0.42, 0.52, 0.66], "sky_horizon": [0.86, 0.89, 0.93],
            "ground_ambient": [0.42, 0.44, 0.48], "fog_color": [0.86, 0.89, 0.93],
            "fog_start": 30, "fog_end": 150}


def battlefield(env):
    """The level's ground, edge, buildings, cover and trees, and the light."""
    e = ENVIRONMENTS[env]
    center_z, size = e["ground"]
    objs = [ground(center_z, size, e["ground_color"], GROUND_TILES[env])] + edge_walls(
        center_z, size, e["edge_color"], EDGE_PROPS[env])
    # the shipping containers, in colours of their own, are steel
    objs += [solid(name, c, s, col, "metal" if name.startswith("Container") else None)
             for name, c, s, col in e["solids"]]
    objs += [pine("Pine%d" % (i + 1), x, z) for i, (x, z) in enumerate(e["pines"])]
    sun = {"name": "Sun", "rotation": [50, 30 if env == 0 else -40, 0], "components": [
        {"type": "DirectionalLight", "intensity": 1.0 if env == 0 else 0.85,
         "ambient": [0.35, 0.32, 0.28] if env == 0 else [0.4, 0.42, 0.48]},
        atmosphere(env)]}
    return [{"name": "Battlefield", "children": objs}, sun]


def player_start(env):
    pos, yaw = ENVIRONMENTS[env]["start"]
    return list(pos), [0, yaw, 0]


def player_spawn_points(env):
    return [point("Point%d" % i, "ps%d" % i, p)
            for i, p in enumerate(ENVIRONMENTS[env]["player_spawns"])]


def wave_points(env):
    return [point("Point%d" % i, "wp%d" % i, p)
            for i, p in enumerate(ENVIRONMENTS[env]["wave_points"])]


def level_clock(env):
    return ENVIRONMENTS[env]["clock"]


# --- the ten levels of each battlefield ----------------------------------------------------

# Per level, 1 to 10: soldiers placed, the waves' sizes, hostile guards, agents on patrol
# routes (the first route, then the second), and hunters from the far end. The last levels
# are a longer siege of five smaller waves rather than four big ones: the same pressure
# spread out, so that a player who falls there has fought longer than on the level before.
LEVELS = [
    # env 0: the desert outpost
    [dict(placed=1, waves=[2, 3], guards=0, patrols=[], hunters=0),
     dict(placed=1, waves=[2, 3, 3], guards=1, patrols=[], hunters=0),
     dict(placed=2, waves=[3, 3, 4], guards=1, patrols=[1], hunters=0),
     dict(placed=2, waves=[2, 3, 3, 4], guards=1, patrols=[1], hunters=0),
     dict(placed=3, waves=[4, 4, 5], guards=2, patrols=[1], hunters=1),
     dict(placed=3, waves=[3, 4, 4, 5], guards=2, patrols=[2], hunters=1),
     dict(placed=4, waves=[4, 4, 5, 5], guards=2, patrols=[2], hunters=1),
     dict(placed=4, waves=[3, 4, 4, 5, 5], guards=3, patrols=[2, 1], hunters=2),
     dict(placed=5, waves=[4, 4, 5, 5, 6], guards=3, patrols=[2, 2], hunters=2),
     dict(placed=6, waves=[4, 5, 5, 6, 6], guards=3, patrols=[2, 2], hunters=3)],
    # env 1: the snow base, a notch harder throughout
    [dict(placed=1, waves=[2, 3], guards=0, patrols=[], hunters=0),
     dict(placed=2, waves=[2, 3, 3], guards=1, patrols=[1], hunters=0),
     dict(placed=2, waves=[3, 4, 4], guards=1, patrols=[1], hunters=0),
     dict(placed=3, waves=[4, 4, 5], guards=2, patrols=[1], hunters=1),
     dict(placed=3, waves=[4, 5, 6], guards=2, patrols=[2], hunters=1),
     dict(placed=4, waves=[4, 4, 5, 5], guards=2, patrols=[2], hunters=2),
     dict(placed=4, waves=[4, 5, 5, 6], guards=3, patrols=[2, 1], hunters=2),
     dict(placed=5, waves=[4, 5, 6, 6], guards=3, patrols=[2, 1], hunters=3),
     dict(placed=5, waves=[4, 4, 5, 5, 6], guards=3, patrols=[2, 1], hunters=3),
     dict(placed=6, waves=[4, 5, 5, 6, 6], guards=3, patrols=[2, 1], hunters=3)],
]
WAVE_NAMES = ["Scouts", "Patrol", "Assault", "Storm", "Siege"]
# One soldier a second in every wave, so that a bigger wave takes longer to come out and the
# time a level takes grows with its soldiers (a faster rate on later levels had them end
# sooner than earlier ones).
WAVE_RATE = 1.0


def wave_gap(env, level):
    """Seconds before each wave: a breath longer on every level, so that later levels last
    longer for everyone, those who fall in them included; a little more in the desert, where
    the waves come over open ground and are on the player sooner."""
    return round(5 + (0.8 if env == 0 else 0.7) * (level - 1), 1)


def tier_of(env, level):
    # The snow base is harder by its size, its cover and its agents, not by sharper soldiers:
    # a tier ahead as well put its last levels out of an average player's reach.
    return min(len(TIERS) - 1, (level - 1) // 2)


def agent(prefab, name, pos, yaw, weapon=None, health=None, **ai):
    o = {"prefab": prefab, "name": name, "position": list(pos), "rotation": [0, yaw, 0]}
    fields = {}
    if ai:
        fields["AI"] = ai
    if weapon:
        fields["NpcWeapon"] = weapon
    if health:
        fields["CharacterHealth"] = {"hitPoints": health}
    if fields:
        o["fields"] = fields
    return o


def hostile_values(env, level):
    """Hostile agents shoot a little harder and straighter and take a little more later on."""
    t = tier_of(env, level)
    weapon = {"damage": 3 + 0.4 * t, "inaccuracy": round(3.2 - 0.2 * t, 2)}
    return weapon, 100 + 15 * t


def waypoint_route(name, id, points):
    """A route whose waypoints are its children, "<id>_0" onwards."""
    return {"name": name, "id": id, "components": [
        {"type": "WaypointRoute", "waypoints": ["%s_%d" % (id, i) for i in range(len(points))]}],
        "children": [point("Point%d" % i, "%s_%d" % (id, i), p) for i, p in enumerate(points)]}


def route(env, level, index):
    rid = "route%d_%d" % (level, index)
    return rid, waypoint_route("Route%d" % (index + 1), rid, ENVIRONMENTS[env]["routes"][index])


def level_group(env, level):
    """Level `level`'s group: inactive until the level manager switches it on."""
    e = ENVIRONMENTS[env]
    plan = LEVELS[env][level - 1]
    tier = tier_of(env, level)
    children = [placed_soldier("Soldier%d" % (i + 1), p, tier)
                for i, p in enumerate(e["placed"][:plan["placed"]])]
    waves = [{"name": WAVE_NAMES[i], "Enemy": TIER_NAMES[tier], "count": n,
              "rate": WAVE_RATE} for i, n in enumerate(plan["waves"])]
    children.append({"name": "Waves", "components": [{
        "type": "Wavespawner", "Wavespwanpoint": ["wp0", "wp1", "wp2", "wp3"],
        "timeBetweenwaves": wave_gap(env, level), "waves": waves}]})
    weapon, health = hostile_values(env, level)
    for i, (pos, yaw) in enumerate(e["guards"][:plan["guards"]]):
        children.append(agent("HostileAgent", "Guard%d" % (i + 1), pos, yaw, weapon, health,
                              standWatch=True))
    for r, count in enumerate(plan["patrols"]):
        rid, obj = route(env, level, r)
        children.append(obj)
        points = e["routes"][r]
        for k in range(count):
            # Two on a route start half its way apart; the first waypoint counts from 1.
            at = (k * (len(points) // 2)) % len(points)
            children.append(agent("HostileAgent", "Patrol%d_%d" % (r + 1, k + 1), points[at], 0,
                                  weapon, health, waypointRoute=rid, firstWaypoint=at + 1))
    if plan["hunters"]:
        children.append({"name": "HunterSpawn", "position": list(e["hunters"]),
                         "rotation": [0, 180, 0], "components": [{
                             "type": "NpcSpawnPoint", "NPCPrefab": "HostileAgent",
                             "huntPlayer": True, "maxActive": 1 if level < 8 else 2,
                             "totalSpawns": plan["hunters"], "startDelay": 20,
                             "spawnDelay": 15}]})
    return {"name": "Level%d" % level, "id": "grp%d" % level, "active": False,
            "children": children}


def friends(env):
    """The player's side: a friend who follows on use and a sentry at the start."""
    return [agent("FriendlyAgent", name, pos, yaw) for name, pos, yaw in
            ENVIRONMENTS[env]["friends"]]
