"""The ten levels of each battlefield.

Each level is a group under "Enemies" that the level manager switches on: the soldiers placed
for it, its own wave spawner, its hostile agents (guards, patrols, a spawn point of hunters).
Levels grow harder by how many come, how well they shoot and how much they take, never by
changing what the game's code does.
"""

from .agents import agent, waypoint_route
from .battlefields import ENVIRONMENTS
from .tiers import TIER_NAMES, TIERS, placed_soldier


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


def hostile_values(env, level):
    """Hostile agents shoot a little harder and straighter and take a little more later on."""
    t = tier_of(env, level)
    weapon = {"damage": 3 + 0.4 * t, "inaccuracy": round(3.2 - 0.2 * t, 2)}
    return weapon, 100 + 15 * t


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
