"""The benchmark arenas: a yard for trying the agents out and the window's frame-rate fight."""

from . import solids
from .agents import agent, npc_manager, npc_spawn_point, waypoint_route


def npc_arena():
    """A small yard for trying the agents out: hunters from a spawn point come for the
    player, past a hostile guard and a patrol; the player stands still."""
    ground = solids.ground(0, (40, 40), (0.42, 0.45, 0.33, 1))
    cover = [solids.solid("Cover%d" % i, p, size, (0.5, 0.42, 0.3, 1))
             for i, (p, size) in enumerate([((-6, 1, 6), (3, 2, 1)), ((7, 0.6, 9), (2, 1.2, 1))])]
    player = {"prefab": "FPSPlayer", "name": "FPS Player", "position": [0, 0, -12]}
    return {"settings": {"navigation": {"cell_size": 0.3}}, "objects": [
        ground] + cover + [player, npc_manager(),
        agent("HostileAgent", "Guard", (-9, 0, 12), 180),
        waypoint_route("Route", "route", [(8, 0, 14), (-8, 0, 16)]),
        agent("HostileAgent", "Patrol", (8, 0, 15), 180, waypointRoute="route"),
        npc_spawn_point("HunterSpawn", (0, 0, 18), 180, huntPlayer=True, maxActive=2,
                        startDelay=1, spawnDelay=4)]}


def window_bench():
    """The window's frame-rate scene: two lines of 25 agents each, friends and foes, walk at
    each other across a field with cover and fight it out, seen from behind the friends."""
    ground = solids.ground(0, (70, 70), (0.35, 0.42, 0.3, 1))
    cover = [solids.solid("Cover%d" % i, (x, 0.6, z), (2.5, 1.2, 1), (0.5, 0.42, 0.3, 1))
             for i, (x, z) in enumerate((x, z) for x in (-15, -5, 5, 15) for z in (-4, 4))]
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 14, -36],
              "rotation": [24, 0, 0], "components": [
                  {"type": "Camera", "field_of_view": 60}, {"type": "AudioListener"}]}
    sun = {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "DirectionalLight"}]}
    route_points = {"friends": [(0, 0, 12)], "foes": [(0, 0, -12)]}
    agents = []
    for side, prefab, z, yaw in (("friends", "FriendlyAgent", -20, 0), ("foes", "HostileAgent", 20, 180)):
        for i in range(25):
            x = -24 + (i % 13) * 4
            row = z + (i // 13) * (-3 if z < 0 else 3)
            agents.append(agent(prefab, "%s_%d" % (side, i), (x, 0, row), yaw,
                                waypointRoute=side))
    routes = [waypoint_route("Route " + side, side, pts)
              for side, pts in route_points.items()]
    # the air of the field, under the fight
    air = {"name": "Ambience", "components": [
        {"type": "AudioSource", "clip": "ambient_desert", "loop": True, "volume": 0.7}]}
    return {"settings": {"navigation": {"cell_size": 0.3}},
            "objects": [camera, sun, ground] + cover + [npc_manager(), air] + routes + agents}
