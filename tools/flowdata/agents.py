"""The NPC agents: their prefabs, and how a scene places them (one standing, a route of
waypoints, a spawn point, the registry of the factions)."""

from .looks import RUN_GROUND_SPEED, WALK_GROUND_SPEED, model_look
from .solids import point


AGENT_LAYER = 13


def agent_prefab(name, faction, asset):
    """An agent standing on its feet: a body capsule and a head on the agents' layer (the head
    takes double damage), a model child that turns and plays the clips, and its gun."""
    friendly = faction == 1
    ai = {"type": "AI", "factionNum": faction, "eyeHeight": 1.6, "objectWithAnims": "model",
          "runSpeed": 5, "walkSpeed": 1.5, "walkStepTime": 0.55, "runStepTime": 0.32,
          "footSteps": ["footstep"], "footStepVol": 0.4,
          "tauntChance": 0.3, "tauntDelay": 4}
    # Friends and foes say the same things in voices of their own.
    say = "voice_" if friendly else "foe_"
    ai.update({"alertSnds": [say + "alert", say + "cover"], "tauntSnds": [say + "taunt", say + "down"]})
    if friendly:
        ai.update({"followOnUse": True, "stayFx1": "voice_stay", "stayFx2": "voice_down",
                   "followFx1": "voice_follow", "followFx2": "voice_go",
                   "moveToFx1": "voice_go", "moveToFx2": "voice_cover", "jokeFx": "voice_joke",
                   "ignoreFriendlyFire": True})
    weapon = {"type": "NpcWeapon", "damage": 4 if friendly else 5, "inaccuracy": 2.5,
              "burstMin": 1, "burstMax": 3, "burstInterval": 0.12, "magazineSize": 24,
              "reloadTime": 2.2, "fireFx": "rifle", "fireVol": 0.8,
              # friends carry rifles, hostile agents machine guns, soldiers (soldier.py)
              # sub-machine guns
              "fireSnd": "shot_rifle" if friendly else "shot_mg"}
    clips = {"type": "ClipPlayer", "clips": [
        {"name": "idle", "length": 2.0}, {"name": "walk", "length": 1.1},
        {"name": "run", "length": 0.64}, {"name": "shoot", "length": 0.5}]}
    # the clip player's clips name the states; the model file's clips are what they play. A
    # hit is the hit points falling; an agent the player sent to a spot (an ordered move)
    # crouches there once it stands.
    look = model_look(asset, [("CharacterHealth.dead", "die"), ("CharacterHealth.hitPoints", "hit"),
                              ("NpcWeapon.reloading", "reload"), ("shoot", "fire"),
                              ("run", "run", RUN_GROUND_SPEED), ("walk", "walk", WALK_GROUND_SPEED),
                              ("AI.orderedMove", "crouch"), ("idle", "idle")],
                      once=("die", "hit", "reload"))
    if friendly:
        # a friend following close behind never fills the first-person view: drawn fading
        # out within 1.5 m of the camera (only drawn so; sight and hits are as ever)
        look["near_fade"] = 1.5
    model = {"name": "Model", "id": "model", "components": [clips, look]}
    # the rifle is drawn in the model's hands; this is where its shots are heard from
    rifle = {"name": "Rifle", "id": "rifle", "position": [0.2, 1.3, 0.35], "components": [
        {"type": "AudioSource", "play_on_awake": False, "spatial_blend": 1, "max_distance": 60,
         "rolloff": "Linear"}]}
    head = {"name": "Head", "layer": AGENT_LAYER, "position": [0, 1.62, 0], "components": [
        {"type": "SphereCollider", "radius": 0.17},
        {"type": "CharacterBodyPart", "damageFactor": 2}]}
    root = {"name": name, "layer": AGENT_LAYER, "components": [
        {"type": "NavAgent", "speed": 5, "acceleration": 12, "radius": 0.4, "height": 1.8},
        {"type": "CapsuleCollider", "radius": 0.35, "height": 1.45, "center": [0, 0.725, 0]},
        {"type": "CharacterHealth", "hitPoints": 100},
        weapon, ai], "children": [model, head, rifle]}
    return {"objects": [root]}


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


def waypoint_route(name, id, points):
    """A route whose waypoints are its children, "<id>_0" onwards."""
    return {"name": name, "id": id, "components": [
        {"type": "WaypointRoute", "waypoints": ["%s_%d" % (id, i) for i in range(len(points))]}],
        "children": [point("Point%d" % i, "%s_%d" % (id, i), p) for i, p in enumerate(points)]}


def npc_spawn_point(name, pos, yaw, **fields):
    c = {"type": "NpcSpawnPoint", "NPCPrefab": "HostileAgent"}
    c.update(fields)
    return {"name": name, "position": list(pos), "rotation": [0, yaw, 0], "components": [c]}


def npc_manager():
    return {"name": "NPC Manager", "components": [{"type": "FactionRegistry"}]}
