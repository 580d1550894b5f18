"""The player rig's prefab, FPSPlayer, with the eleven guns it carries."""

from . import solids
from .gun_table import GUNS
from .looks import model_look


PLAYER_LAYER = 11  # what soldiers' sight and bullets look for

shape = solids.look  # one way of writing a Shape for the prefabs and the battlefields


# Slot g is the shop's gun g. Values of the guns the shop does not set: the chosen gun takes
# the shop's damage, force and range at start.
# The reserves carry a player through a whole level of the later waves (thirty and more
# soldiers and agents, three or four hits each): there is no ammunition to pick up. Every
# gun deals more damage a second than the cheaper ones: the shop shows damage, range and force
# but no rate of fire, so a dearer gun that fired slower would only be a trap.
GUN_SPECS = [
    # automatic, fire rate, magazine, reserve, reload time
    (False, 4, 12, 180, 1.2), (True, 9, 25, 250, 1.6), (True, 8, 30, 300, 1.7),
    (True, 8, 30, 300, 1.8), (True, 10, 30, 360, 1.8), (True, 9, 30, 360, 1.8),
    (True, 9, 40, 400, 2.0), (True, 10, 35, 420, 2.0), (True, 11, 50, 500, 2.4),
    (True, 12, 30, 450, 1.9), (True, 13, 100, 750, 3.0)]


# The sound of each slot's gun: which kind of gun it sounds like (data/audio, tools/gen_audio.py).
GUN_SOUNDS = ["pistol", "smg", "rifle", "shotgun", "smg", "rifle", "marksman", "rifle", "mg",
              "marksman", "mg"]


# Degrees of view the gun in hand and the arms are drawn with, whatever the camera's (a zoom
# narrows the camera's, not theirs); they are drawn in front of the world, so never in a wall.
FIRST_PERSON_FOV = 55

# What the gun in hand and the arms holding it play, first that is on: the kick of each shot,
# a reload, the raise when the gun comes into hand, a sprint, else the sway at rest.
HELD_CLIPS = [("Firearm.firing", "fire"), ("Firearm.reloading", "reload"), ("shown", "switch"),
              ("PlayerMotor.isSprinting", "sprint"), ("idle", "idle")]


def held_look(asset, clips):
    # the raise and the reload are held at their ends rather than begun again
    once = [clip for _, clip in clips if clip.startswith(("switch", "reload"))]
    look = model_look(asset, clips, once=once)
    look["casts_shadow"] = False
    look["first_person_fov"] = FIRST_PERSON_FOV
    return look


def gun(g):
    automatic, rate, magazine, reserve, reload = GUN_SPECS[g]
    firearm = {"type": "Firearm", "held": g == 0, "selectable": g == 0,
               "damage": 20 + 5 * g, "force": 200 + 60 * g, "range": 300 + 100 * g,
               "fireRate": rate, "automatic": automatic, "magazineSize": magazine,
               "magazine": magazine, "reserve": reserve, "reloadTime": reload,
               "recoil": 0.4 + 0.05 * g,
               "fireFx": "weapons", "fireSnd": "shot_" + GUN_SOUNDS[g],
               "reloadSnd": "reload_" + GUN_SOUNDS[g], "emptySnd": "empty", "shellSnd": "shells",
               "fireVol": 0.9}
    # grip at the object's origin, barrel along +z; the arms, whose origin is the grip too, play
    # the gun's clips made for it beside the gun's own, so that the hands stay on it
    look = held_look("models/guns/gun_%02d.glb" % g, HELD_CLIPS)
    arms = held_look("models/arms/arms.glb", [(state, "%s_%02d" % (clip, g))
                                              for state, clip in HELD_CLIPS])
    # the hand a little ahead of the weapon root, so that a long gun's stock stays in view; a
    # pistol, held out in both hands, further still, so that it is not lost in them
    at = [0.06, 0.0, 0.32] if g == 0 else [0.04, -0.02, 0.22]
    return {"name": "Gun%d" % g, "id": "gun%d" % g, "position": at,
            "components": [firearm, look],
            "children": [{"name": "Arms", "components": [arms]}]}


def player_prefab():
    """The player rig: "FPS Player" (tagged "Player") with its body, the camera pivot with
    the main camera, and the weapon root with the eleven guns under the pivot."""
    aiming = {"type": "AimingRig", "strafeRollSprint": 2, "strafeRollWalk": 1,
              "lookRollNormal": 0.3, "lookRollSlowMotion": 0.1, "lookRollSwim": 0.3}
    body = {"name": "Body", "id": "body", "components": [{"type": "BodyModel"}], "children": [
        {"name": "Torso", "components": [
            shape("Capsule", (0.2, 0.35, 0.65, 1), radius=0.38, height=1.5, center=(0, 0.75, 0))]},
        {"name": "Head", "position": [0, 1.62, 0], "components": [
            shape("Sphere", (0.85, 0.7, 0.55, 1), radius=0.16)]},
        {"name": "Rifle", "position": [0.22, 1.2, 0.35], "components": [
            shape("Box", (0.15, 0.15, 0.18, 1), size=(0.07, 0.1, 0.6))]}]}
    lean = {"name": "LeanPoint", "id": "lean", "layer": PLAYER_LAYER, "position": [0, 1.6, 0],
            "components": [{"type": "SphereCollider", "radius": 0.2}]}
    camera = {"name": "Main Camera", "id": "camera", "tag": "MainCamera", "components": [
        {"type": "Camera", "field_of_view": 60, "near_clip": 0.05},
        {"type": "AudioListener"},
        # The orbit of third person looks over the right shoulder from head height.
        {"type": "CameraControl", "playerObj": "player", "weaponObj": "weapons",
         "clipMask": [0], "offset": [0.35, 1.5]}]}
    # the gun in hand right of and below the view's middle, where the hands holding it are seen
    weapons = {"name": "Weapons", "id": "weapons", "tag": "gun", "position": [0.17, -0.12, 0.24],
               "components": [
                   {"type": "WeaponSway"},
                   {"type": "WeaponInventory", "weapons": ["gun%d" % g for g in range(GUNS)]},
                   {"type": "AmmoDisplay"},
                   # the guns' sounds; where a shot strikes is heard from that place
                   {"type": "AudioSource", "play_on_awake": False, "min_distance": 3,
                    "max_distance": 150}],
               "children": [gun(g) for g in range(GUNS)]}
    pivot = {"name": "Pivot", "id": "pivot", "position": [0, 1.6, 0],
             "components": [{"type": "LookController", "input": "player"}],
             "children": [camera, weapons]}
    player = {"name": "FPS Player", "id": "player", "tag": "Player", "layer": PLAYER_LAYER,
              "components": [
                  {"type": "PlayerInput"},  # first: the others read this frame's controls
                  {"type": "TouchInput"},
                  {"type": "PlayerCharacter", "weaponRoot": "weapons", "detachedFromRoot": True,
                   "inventory": "weapons", "viewCamera": "camera", "look": "pivot"},
                  {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
                  {"type": "CharacterMotor"},
                  {"type": "PlayerMotor", "bodyCapsule": "player", "bodyObject": "body",
                   "rootObject": None, "leanPoint": "lean", "leanCollider": "lean"},
                  aiming,
                  {"type": "HeadBob"}],
              "children": [body, lean, pivot]}
    return {"objects": [player]}
