"""The two battlefields.

Each battlefield is ground to walk on, walls round the edge, buildings and low cover that
block walking and sight (default layer, which soldiers' and agents' sight casts test), the
player's start and the three spawn points of the later levels, the wave spawn points and the
routes and posts of the agents.
"""

from .agents import agent
from .materials import ADOBE, BERM, CONCRETE, CRATE, MUD_WALL, SAND, SNOW
from .scenery import scenery
from .solids import EDGE_PROPS, GROUND_TILES, edge_walls, ground, pine, point, solid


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
    """The air of a battlefield: over the desert a deep blue sky with a few fair-weather
    clouds, warm dust hanging along the horizon that the far walls and dunes sink into, and a
    hot glare round the sun; over the snow a pale sky under more cloud and a cold blue-white
    mist that closes in sooner. And the light each ground throws back up."""
    if env == 0:
        return {"type": "Atmosphere", "sky_top": [0.24, 0.45, 0.76], "sky_horizon": [0.8, 0.77, 0.7],
                "ground_ambient": [0.3, 0.25, 0.17], "fog_color": [0.86, 0.77, 0.62],
                "fog_start": 25, "fog_end": 190, "sun_size": 1.3, "sun_glow": 0.35,
                "cloud_cover": 0.3, "cloud_color": [1.0, 0.97, 0.93]}
    return {"type": "Atmosphere", "sky_top": [0.4, 0.52, 0.68], "sky_horizon": [0.84, 0.88, 0.93],
            "ground_ambient": [0.42, 0.44, 0.48], "fog_color": [0.8, 0.85, 0.91],
            "fog_start": 15, "fog_end": 150, "sun_size": 1.1, "sun_glow": 0.2,
            "cloud_cover": 0.55, "cloud_color": [0.93, 0.95, 0.98]}


def battlefield(env):
    """The level's ground, edge, buildings, cover and trees, what is seen beyond and on the
    ground, and the light."""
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
    return [{"name": "Battlefield", "children": objs}, scenery(env), sun]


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


def friends(env):
    """The player's side: a friend who follows on use and a sentry at the start."""
    return [agent("FriendlyAgent", name, pos, yaw) for name, pos, yaw in
            ENVIRONMENTS[env]["friends"]]
