#!/usr/bin/env python3
"""Writes the menu and gameplay scenes and the gun-upgrade table under data/.

The files are committed; the build reads them and never runs this. Run it from anywhere
after changing a layout or a number here:  python3 tools/gen_flow_data.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_levels  # noqa: E402  the battlefields and their levels

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
GUNS = 11

# --- the gun-upgrade table ---------------------------------------------------------------
# Line g: damage of gun g; line 11 + g: force; line 22 + g: range. Entry n is the value after
# n upgrades. A gun's damage follows its price, so that every coin saved for a dearer gun buys
# more damage. Upgrades are small steps (three damage each): two of them, what a player spends
# on the way while saving, take a gun past the next one or two but never past the dearest, so
# there is a better gun to save for until the dearest is bought. The dearest has the longest
# list and ends at the full bar (damage 100, force 1200, range 2000), so that coins still buy
# something once it is owned.
GUN_PRICES = [0, 500, 700, 1000, 1200, 1500, 1800, 2000, 2200, 2400, 2800]  # the shop's, fixed
DAMAGE_STEP = 3


def ramp(first, last, count):
    return [round(first + (last - first) * i / (count - 1)) for i in range(count)]


def entries(gun):
    return 10 if gun == GUNS - 1 else 8


def base_damage(gun):
    return round(20 + GUN_PRICES[gun] / 50)  # 20 for the free gun, 76 for the dearest


def damage_list(gun):
    if gun == GUNS - 1:
        return ramp(base_damage(gun), 100, entries(gun))
    return [base_damage(gun) + DAMAGE_STEP * n for n in range(entries(gun))]


def gun_table():
    lines = [damage_list(g) for g in range(GUNS)]
    for g in range(GUNS):
        lines.append(ramp(200 + 60 * g, 500 + 70 * g, entries(g)))
    for g in range(GUNS):
        lines.append(ramp(300 + 100 * g, 800 + 120 * g, entries(g)))
    return "".join(",".join(str(v) for v in line) + "\n" for line in lines)


# --- building blocks ---------------------------------------------------------------------

GUI = "gui"  # id of the Canvas that holds GuiManager

# What the interface looks like when drawn: light text on dark blue buttons, green bars,
# a dark backdrop behind the menu's screens and a shade over the game behind its notices.
BUTTON = [0.16, 0.32, 0.52, 1]
BAR = [0.3, 0.75, 0.35, 1]
MAP = [0.1, 0.14, 0.12, 0.75]
PANEL = [0.12, 0.15, 0.2, 0.95]
BACKDROP = [0.08, 0.1, 0.15, 1]
SHADE = [0, 0, 0, 0.55]


def rect(size, pos=(0, 0), anchor=(0.5, 0.5)):
    return {"type": "Rect", "size": list(size), "anchored_position": list(pos),
            "anchor_min": list(anchor), "anchor_max": list(anchor)}


def full_rect():
    return {"type": "Rect", "size": [0, 0], "anchored_position": [0, 0],
            "anchor_min": [0, 0], "anchor_max": [1, 1]}


def text(s, size=28):
    return {"type": "Text", "text": s, "font_size": size}


def image(sprite, fill=None, color=None):
    c = {"type": "Image", "sprite": sprite}
    if fill is not None:
        c["fill"] = fill
    if color is not None:
        c["color"] = color
    return c


def ui(name, comps, children=None, id=None, active=True):
    o = {"name": name}
    if id:
        o["id"] = id
    o["layer"] = 5
    if not active:
        o["active"] = False
    o["components"] = comps
    if children:
        o["children"] = children
    return o


def button(name, label, op, arg=None, size=(260, 70), pos=(0, 0), anchor=(0.5, 0.5), id=None,
           active=True, component="GuiManager"):
    action = {"target": GUI, "component": component, "op": op}
    if arg is not None:
        action["arg"] = str(arg)
    return ui(name, [rect(size, pos, anchor), image("button", color=BUTTON), text(label, 26),
                     {"type": "Button", "actions": [action]}], id=id, active=active)


def screen(name, number, children, shown=False, backdrop=None):
    comps = [full_rect()]
    if backdrop is not None:
        comps.append(image("backdrop", color=backdrop))
    return ui(name, comps, children, id="s%d" % number, active=shown)


def placeholder(number, what):
    # Keeps the screen numbers aligned in a scene that has no use for this screen.
    return screen("Unused%d" % number, number, [ui("Note", [rect((600, 60)), text(what, 20)])])


def title(s, y=280):
    return ui("Title", [rect((900, 90), (0, y)), text(s, 48)])


def camera():
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.6, -6],
            "components": [{"type": "Camera"}, {"type": "AudioListener"}]}


def ads():
    return {"prefab": "AdsManager"}


# --- the menu ----------------------------------------------------------------------------


SAND_PICTURE = [0.78, 0.64, 0.4, 1]
SNOW_PICTURE = [0.72, 0.8, 0.9, 1]


def menu_camera():
    c = camera()
    c["components"][0]["background"] = [0.08, 0.1, 0.15, 1]
    return c


# Length in metres of each shop gun's model, grip to muzzle (docs/models.md).
GUN_LENGTHS = [0.19, 0.43, 0.70, 1.12, 0.86, 0.96, 0.74, 1.20, 1.08, 1.40, 1.38]


def shop_gun(g):
    """The gun on display in the shop: its model, side on at first and turning slowly about its
    middle. Shown larger than life so that a pistol reads as well as a machine gun, and still
    longer as the guns are."""
    scale = round((0.9 + 0.5 * GUN_LENGTHS[g] / max(GUN_LENGTHS)) / GUN_LENGTHS[g], 4)
    return {"name": "Gun%d" % g, "id": "gun%d" % g, "active": g == 0, "rotation": [0, 90, 0],
            "scale": [scale] * 3,
            "components": [{"type": "Model", "asset": "models/guns/gun_%02d.glb" % g,
                            "casts_shadow": False, "turn": 40}]}


def level_buttons(env):
    out = []
    for i in range(10):
        col, row = i % 5, i // 5
        out.append(button("Level%d" % (i + 1), str(i + 1), "startLevel", i + 1, size=(150, 150),
                          pos=(-400 + 200 * col, 90 - 200 * row), id="l%d_%d" % (env, i + 1)))
    return out


def stat_row(stat, y, op, label):
    bar = ui(stat + "Bar", [rect((420, 36), (-120, y)), image("bar", fill=0, color=BAR)],
             [ui("Label", [rect((180, 36), (-320, 0)), text(label, 22)])], id="bar_" + stat.lower())
    up = ui(stat + "Upgrade", [rect((200, 56), (260, y)), image("button", color=BUTTON),
                               text("250", 24),
                               {"type": "Button", "actions": [
                                   {"target": GUI, "component": "GuiManager", "op": op}]}],
            id="up_" + stat.lower())
    return [bar, up]


def shop_screen():
    descriptions = [ui("Gun%dDescription" % g, [rect((500, 120), (-330, 170)),
                                                 text("Gun %d" % g, 24)],
                       id="desc%d" % g, active=(g == 0)) for g in range(GUNS)]
    children = [title("Gun shop", 300),
                ui("Descriptions", [rect((500, 120), (0, 0))], descriptions),
                button("PreviousGun", "<", "GunSelect", -1, size=(90, 90), pos=(-560, 0)),
                button("NextGun", ">", "GunSelect", 1, size=(90, 90), pos=(560, 0)),
                ui("Price", [rect((300, 60), (330, 170)), text("0", 36)], id="price"),
                button("Buy", "Buy", "GunPurchase", size=(240, 70), pos=(330, 80), id="buy",
                       active=False),
                button("Select", "Select", "EquipGun", size=(240, 70), pos=(330, 80),
                       id="select"),
                button("Back", "Back", "setuipanel", 0, size=(180, 60), pos=(-520, 300))]
    children += stat_row("Damage", -80, "DamgeUpgrade", "Damage")
    children += stat_row("Range", -140, "RangeUpgrade", "Range")
    children += stat_row("Force", -200, "ForceUpgrade", "Force")
    children += stat_row("FireRate", -260, "FireUpgrade", "Fire rate")
    return screen("Shop", 9, children)


def menu_scene():
    screens = [
        screen("MainMenu", 0, [
            title("Outpost"),
            button("Play", "Play", "Play", pos=(0, 60)),
            button("Settings", "Settings", "Setting", pos=(0, -30)),
            button("Quit", "Quit", "Quit", pos=(0, -120)),
            button("More", "More games", "More", size=(220, 60), pos=(-480, -300)),
            button("RateUs", "Rate us", "Rateus", size=(220, 60), pos=(480, -300))], shown=True),
        screen("GunSelected", 1, [
            title("Choose a battlefield"),
            ui("Environments", [rect((640, 360), (0, 20))], [
                ui("Environment0", [rect((640, 360)), image("environment0", color=SAND_PICTURE)],
                   [ui("Name", [rect((600, 80)), text("Desert outpost", 40)])], id="env0"),
                ui("Environment1", [rect((640, 360)), image("environment1", color=SNOW_PICTURE)],
                   [ui("Name", [rect((600, 80)), text("Snow base", 40)])], id="env1",
                   active=False)]),
            button("PreviousEnvironment", "<", "EnvironemtSelect", -1, size=(90, 90),
                   pos=(-420, 20)),
            button("NextEnvironment", ">", "EnvironemtSelect", 1, size=(90, 90), pos=(420, 20)),
            button("Continue", "Continue", "GotoLevelPanel", pos=(0, -270)),
            button("Back", "Back", "setuipanel", 9, size=(180, 60), pos=(-520, 300))]),
        placeholder(2, "gameplay HUD"),
        screen("LevelsEnvironment0", 3, [title("Desert levels")] + level_buttons(0) +
               [button("Back", "Back", "EquipGun", size=(180, 60), pos=(-520, 300))]),
        screen("LevelsEnvironment1", 4, [title("Snow levels")] + level_buttons(1) +
               [button("Back", "Back", "EquipGun", size=(180, 60), pos=(-520, 300))]),
        screen("Loading", 5, [ui("Text", [rect((600, 80)), text("Loading...", 40)])]),
        placeholder(6, "pause"),
        placeholder(7, "level complete"),
        placeholder(8, "level failed"),
        shop_screen(),
        screen("QuitConfirm", 10, [
            ui("Question", [rect((700, 80), (0, 80)), text("Quit the game?", 40)]),
            button("Yes", "Yes", "YesQuit", pos=(-160, -60)),
            button("No", "No", "setuipanel", 0, pos=(160, -60))]),
        placeholder(11, "unused"),
        screen("Settings", 12, [title("Settings")] + switch_buttons() + [
            button("PrivacyPolicy", "Privacy policy", "PrivacyPolicy", size=(320, 70),
                   pos=(0, -120)),
            button("Back", "Back", "setuipanel", 0, size=(180, 60), pos=(-520, 300))]),
        placeholder(13, "weak-gun notice"),
    ]
    notice = ui("NoCoins", [rect((640, 280)), image("panel", color=PANEL)], [
        ui("Text", [rect((560, 80), (0, 50)), text("Not enough coins", 36)]),
        button("Ok", "OK", "nosufficientcoinexit", size=(200, 64), pos=(0, -70))],
        id="nocoins", active=False)
    coins = ui("Coins", [rect((240, 60), (-140, -50), (1, 1)), text("0", 32)], id="coins")
    gui = {
        "type": "GuiManager",
        "uipanel": ["s%d" % i for i in range(14)],
        "Environment": ["env0", "env1"],
        "Level1Button": ["l0_%d" % (i + 1) for i in range(10)],
        "Level2Button": ["l1_%d" % (i + 1) for i in range(10)],
        "DisplayGuns": ["gun%d" % g for g in range(GUNS)],
        "GunsDescription": ["desc%d" % g for g in range(GUNS)],
        "GunsManager": "gunsmanager",
        "Buy": "buy",
        "totalCurrency": "coins",
        "GunPriceText": "price",
        "Select": "select",
        "GunDamgeValue": "bar_damage",
        "GunForceValue": "bar_force",
        "GunRangeValue": "bar_range",
        "GunFireRate": "bar_firerate",
        "DamageButton": "up_damage",
        "ForceButton": "up_force",
        "RangeButton": "up_range",
        "firerateButton": "up_firerate",
        "DamageText": "up_damage",
        "RangeText": "up_range",
        "ForceText": "up_force",
        "FireRateText": "up_firerate",
        "firerate": 0.5,
        "GunUpgradeData": "GunUpgrades.txt",
        "NosufficentCoin": "nocoins",
    }
    links = {"type": "StoreLinks", "host": "https://store.example.com",
             "developer": "Outpost Games", "package": "com.outpost.game"}
    guns = {"name": "GunsManager", "id": "gunsmanager", "position": [0, 1.55, -3], "rotation": [-15, 0, 0], "active": False,
            "children": [shop_gun(g) for g in range(GUNS)]}
    canvas = ui("Canvas", [{"type": "Canvas"}, gui, links, sound_manager_component()],
                screens + [notice, coins], id=GUI)
    return {"objects": [menu_camera(), ads(), guns, music(), canvas,
                        {"name": "Light", "rotation": [40, -30, 0],
                         "components": [{"type": "DirectionalLight"}]}]}


# --- the kits' prefabs: the player rig and the enemy soldier ----------------------------

PLAYER_LAYER = 11  # what soldiers' sight and bullets look for
HITBOX_LAYER = 0

shape = gen_levels.look  # one way of writing a Shape for the prefabs and the battlefields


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
    # grip at the object's origin, barrel along +z; each shot kicks it back with the fire clip,
    # a reload plays its clip, else it sways
    look = model_look("models/guns/gun_%02d.glb" % g,
                      [("Firearm.firing", "fire"), ("Firearm.reloading", "reload"), ("idle", "idle")])
    look["casts_shadow"] = False
    # the hand a little ahead of the weapon root, so that a long gun's stock stays in view
    return {"name": "Gun%d" % g, "id": "gun%d" % g, "position": [0.04, -0.02, 0.22],
            "components": [firearm, look]}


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
    weapons = {"name": "Weapons", "id": "weapons", "tag": "gun", "position": [0.2, -0.2, 0.3],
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


def hitbox(name, pos, size, factor):
    return {"name": name, "tag": "HitBox", "layer": HITBOX_LAYER, "position": list(pos),
            "components": [{"type": "BoxCollider", "size": list(size)},
                           {"type": "SoldierHitBox", "factor": factor}]}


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


def soldier_prefab(tier=0, fields=None):
    """An enemy soldier of a tier (its model, and `fields` merged into its root's components):
    tagged "Enemy", walking the navigation mesh, with hit boxes under its first child and its
    second child (index 1) kept for the health bar."""
    look = model_look("models/soldier_foe_%d.glb" % (tier + 1), [
        # a hit is the health falling: it flinches once each time
        ("SoldierHealth.dead", "die"), ("SoldierHealth.health", "hit"),
        ("SoldierBrain.attacking", "fire"),
        ("running", "run", RUN_GROUND_SPEED), ("moving", "walk", WALK_GROUND_SPEED),
        ("idle", "idle")])
    body = {"name": "Body", "components": [look], "children": [
        hitbox("NeckHead", (0, 1.62, 0), (0.3, 0.36, 0.3), 2),
        hitbox("Torso", (0, 1.12, 0), (0.5, 0.64, 0.3), 1),
        hitbox("Legs", (0, 0.4, 0), (0.4, 0.8, 0.3), 0.7),
        # the rifle is drawn in the model's hands; the object stays for what finds it by name
        {"name": "Rifle", "position": [0.2, 1.25, 0.35]}]}
    health_bar = {"name": "HealthBar", "position": [0, 2.1, 0]}
    components = [
        {"type": "NavAgent", "speed": 3, "radius": 0.4, "height": 1.8},
        {"type": "SoldierHealth"},
        # heard through the scene's "Gunfire" (see with_fight_sound)
        {"type": "SoldierBrain", "fireSnd": "shot_smg", "fireVol": 0.8},
        {"type": "MinimapIcon"}]
    for c in components:
        c.update((fields or {}).get(c["type"], {}))
    return {"objects": [{"name": "Soldier", "tag": "Enemy", "components": components,
                         "children": [body, health_bar]}]}


# --- the battlefield of the gameplay scenes ----------------------------------------------


def player_rig(env):
    # WeaponController is the flow's; it finds the weapon root by its tag "gun".
    position, rotation = gen_levels.player_start(env)
    return {"prefab": "FPSPlayer", "name": "FPS Player", "id": "player", "position": position,
            "rotation": rotation, "components": [{"type": "WeaponController"}]}


def battlefield_settings():
    # A coarser mesh than the default builds in a fraction of the time and still keeps
    # soldiers clear of the cover.
    return {"navigation": {"cell_size": 0.3}}


def minimap_view(camera_id="minimapcam"):
    # On the HUD's minimap: the map's root rectangle is the minimap object's own.
    return {"type": "MinimapView", "mapCamera": camera_id, "playerIcon": "minimapplayer"}


def minimap_player_icon():
    return ui("PlayerIcon", [rect((14, 14)), image("minimap_player", color=[0.2, 0.6, 1, 1])],
              id="minimapplayer")


def minimap_camera():
    # The camera copies the player's place into its own local place, so it hangs 30 m above.
    return {"name": "MinimapRig", "position": [0, 30, 0], "children": [
        {"name": "MinimapCamera", "id": "minimapcam", "rotation": [90, 0, 0], "components": [
            {"type": "Camera", "orthographic": True, "orthographic_size": 30, "aspect": 1},
            {"type": "rotataion", "target": "player"}]}]}


# --- the gameplay scenes -----------------------------------------------------------------


def gameplay_scene(env):
    hud = screen("Hud", 2, [
        # Right of the pause button, its label between the two.
        ui("HealthBar", [rect((360, 32), (350, -40), (0, 1)), image("health", fill=1, color=BAR)],
           [ui("Label", [rect((60, 32), (-215, 0)), text("HP", 22)])], id="health"),
        # On a dark plate, so that it reads over snow as well as over sand.
        ui("AmmoText", [rect((260, 60), (-160, 60), (1, 0)), image("panel", color=SHADE),
                        text("", 32)], id="ammo"),
        ui("Minimap", [rect((240, 240), (-140, -140), (1, 1)), image("minimap", color=MAP),
                       minimap_view()],
           [minimap_player_icon()], id="minimap"),
        button("PauseButton", "II", "Pause", size=(80, 80), pos=(60, -60), anchor=(0, 1))],
        shown=True)
    screens = [
        placeholder(0, "main menu"), placeholder(1, "battlefield choice"), hud,
        placeholder(3, "levels"), placeholder(4, "levels"),
        screen("Loading", 5, [ui("Text", [rect((600, 80)), text("Loading...", 40)])],
               backdrop=BACKDROP),
        screen("Pause", 6, [
            title("Paused"),
            button("Resume", "Resume", "Resume", pos=(0, 60)),
            button("Restart", "Restart", "Restart", pos=(0, -30)),
            button("MainMenu", "Main menu", "MainMenu", pos=(0, -120))], backdrop=SHADE),
        screen("LevelComplete", 7, [
            title("Level complete"), stinger("music_win"),
            button("Next", "Next", "Onnext", pos=(0, 60)),
            button("Restart", "Restart", "Restart", pos=(0, -30)),
            button("MainMenu", "Main menu", "MainMenu", pos=(0, -120))], backdrop=SHADE),
        screen("LevelFailed", 8, [
            title("Level failed"), stinger("music_lose"),
            button("Restart", "Restart", "Restart", pos=(0, 20)),
            button("MainMenu", "Main menu", "MainMenu", pos=(0, -70))], backdrop=SHADE),
        placeholder(9, "gun shop"), placeholder(10, "quit"), placeholder(11, "unused"),
        placeholder(12, "settings"),
        screen("WeakGun", 13, [
            ui("Text", [rect((900, 120), (0, 100)),
                        text("Your gun is weak for this level. Upgrade in the shop?", 32)]),
            button("MainMenu", "Main menu", "MainMenu", pos=(-160, -60)),
            button("Resume", "Play on", "Resume", pos=(160, -60))], backdrop=SHADE),
    ]
    gui = {"type": "GuiManager", "uipanel": ["s%d" % i for i in range(14)],
           "Minimap": "minimap", "GunAmmoText": "ammo", "Phealth": "health"}
    canvas = ui("Canvas", [{"type": "Canvas"}, gui], screens, id=GUI)

    # Each level's group holds its own soldiers, wave spawner and hostile agents; the level
    # manager switches on only the level being played.
    enemies = {"name": "Enemies", "children": [gen_levels.level_group(env, level)
                                               for level in range(1, 11)]}
    manager = {"name": "LevelManager", "components": [{
        "type": "LevelManager", "EnemyPool": ["grp%d" % i for i in range(1, 11)],
        "PlayerSpawner": "spawner", "LevelTotalTime": gen_levels.level_clock(env)}]}
    spawn_points = {"name": "PlayerSpawnPoints", "children": gen_levels.player_spawn_points(env)}
    spawner = {"name": "PlayerSpawner", "id": "spawner", "active": False, "components": [
        {"type": "playerspwan", "spwanpoint": ["ps0", "ps1", "ps2"]}]}
    wave_points = {"name": "WaveSpawnPoints", "children": gen_levels.wave_points(env)}
    # The player comes first: its frame publishes the hit points that the HUD bar and the
    # level clock read in the same frame.
    return {"settings": battlefield_settings(),
            "objects": [player_rig(env), ads(), canvas, manager, npc_manager()] +
            gen_levels.friends(env) + [enemies, spawn_points, spawner, wave_points,
                                       minimap_camera()] + gen_levels.battlefield(env)}


def stinger(clip):
    """A short phrase that plays as its screen opens ("music_win": id "win_stinger")."""
    return {"name": "Stinger", "id": clip.replace("music_", "") + "_stinger",
            "components": [{"type": "AudioSource", "clip": clip, "volume": 0.8}]}


def stinger_ids(objects):
    """The ids of the stingers anywhere under `objects`, in the order they come."""
    ids = []
    for o in objects:
        if o.get("name") == "Stinger":
            ids.append(o["id"])
        ids += stinger_ids(o.get("children", []))
    return ids


def with_fight_sound(scene, env):
    """The fight's music and the battlefield's air: wind and birds, or wind and creaking."""
    find_id(scene["objects"], "music")["components"][0]["clip"] = "music_fight"
    scene["objects"].append({"name": "Ambience", "components": [
        {"type": "AudioSource", "clip": "ambient_desert" if env == 0 else "ambient_snow",
         "loop": True, "volume": 0.7}]})
    # the soldiers' shots, each heard from its muzzle
    scene["objects"].append({"name": "Gunfire", "components": [
        {"type": "AudioSource", "play_on_awake": False, "max_distance": 120, "rolloff": "Linear",
         "volume": 0.9}]})
    return scene


# --- combat feedback: hit markers, coins and the soldiers' health bars ---------------------
# The weapon flags a hit on the hit-marker component at the top of the soldier's hierarchy:
# the soldier itself when a wave spawned it, the "Enemies" object for the levels' groups.
# A health bar writes its soldier's last health into the reward gate of the component on its
# own second child, which can never be the top of a hierarchy. So the components that take
# the flags open their gates in the data (edead -1) and pay for every hit in play.

MARKER_SPRITES = {"Body": "marker_body", "Head": "marker_head"}
OPEN_GATE = -1


def marker_display(id, image_id, own_canvas=False):
    """The marker display: a picture over the crosshair, hidden until a hit shows it. One
    outside the HUD is an interface of its own."""
    marker = ui("Marker", [rect((96, 96), (0, 90)),
                           image(MARKER_SPRITES["Head"], color=[1, 0.85, 0.2, 1])], id=image_id)
    comps = [{"type": "Canvas", "sort_order": 1}] if own_canvas else [full_rect()]
    return ui("HitMarker", comps, [marker], id=id)


def hit_marker(display, image_id, edead=None):
    c = {"type": "canvasactive", "Canvas": display}
    if edead is not None:
        c["edead"] = edead
    c.update(MARKER_SPRITES)
    c["coinImage"] = image_id
    return c


def with_hit_feedback(prefab):
    """The soldier prefab with its hit markers and health bar: the top object takes the hits
    of a wave soldier, the bar (child 1) has a component of its own for the bar to write."""
    root = prefab["objects"][0]
    children = root["children"]
    assert children[1]["name"] == "HealthBar"
    bar = children[1]
    bar["id"] = "healthbar"
    bar["components"] = bar.get("components", []) + [
        image("enemy_health", fill=1, color=[0.85, 0.1, 0.1, 1]),
        hit_marker("hitmarker", "markerimage")]
    children.append(marker_display("hitmarker", "markerimage", own_canvas=True))
    root["components"] += [hit_marker("hitmarker", "markerimage", OPEN_GATE),
                           {"type": "EnemyController", "Health": "healthbar"}]
    return prefab


def find_object(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
    raise KeyError(name)


def with_hit_markers(scene):
    """A gameplay scene whose pre-placed soldiers pay through the "Enemies" object, with the
    marker display on the HUD."""
    canvas = find_object(scene["objects"], "Canvas")
    hud = find_object(canvas["children"], "Hud")
    hud["children"].append(marker_display("hudmarker", "hudmarkerimage"))
    enemies = find_object(scene["objects"], "Enemies")
    enemies.setdefault("components", []).append(
        hit_marker("hudmarker", "hudmarkerimage", OPEN_GATE))
    return scene


# --- sound and music switches ------------------------------------------------------------
# SoundManager sits on the Canvas beside GuiManager, so that every button reaches both; the
# music and the click are sources of their own.


def find_id(objects, id):
    for o in objects:
        if o.get("id") == id:
            return o
        found = find_id(o.get("children", []), id)
        if found:
            return found
    return None


def sound_manager_component():
    return {"type": "SoundManager", "soundOn": "sound_on", "soundOff": "sound_off",
            "MusicOn": "music_on", "MusicOff": "music_off", "Gamemusic": "music"}


def music():
    return {"name": "Music", "id": "music", "components": [
        {"type": "AudioSource", "clip": "music", "play_on_awake": False, "loop": True}]}


def sound_manager(canvas, objects):
    """The scene's SoundManager on the Canvas, made with the music when the scene has none,
    and its click."""
    sound = next((c for c in canvas["components"] if c["type"] == "SoundManager"), None)
    if sound is None:
        sound = sound_manager_component()
        canvas["components"].append(sound)
        objects.append(music())
    sound["buttonsound"] = "buttonsound"
    # the screens' stingers are music too: the music switch silences them
    stingers = list(dict.fromkeys(stinger_ids(objects + [canvas])))  # the canvas may be one of them
    if stingers:
        sound["stingers"] = stingers
    objects.append({"name": "ButtonSound", "id": "buttonsound", "components": [
        {"type": "AudioSource", "clip": "click", "play_on_awake": False}]})


def switch_buttons():
    # Each switch shows one of its two buttons: the one that says how it stands and turns it
    # the other way.
    return [button("SoundOn", "Sound: on", "SoundON", pos=(0, 90), id="sound_on",
                   component="SoundManager"),
            button("SoundOff", "Sound: off", "SoundOFF", pos=(0, 90), id="sound_off",
                   active=False, component="SoundManager"),
            button("MusicOn", "Music: on", "MusicON", pos=(0, 0), id="music_on",
                   component="SoundManager"),
            button("MusicOff", "Music: off", "MusicOFF", pos=(0, 0), id="music_off",
                   active=False, component="SoundManager")]


def click_on_every_button(objects):
    for o in objects:
        for c in o.get("components", []):
            if c["type"] == "Button":
                c["actions"].append({"target": GUI, "component": "SoundManager",
                                     "op": "BSound"})
        click_on_every_button(o.get("children", []))


def with_sound_switches(scene, back_to):
    """The scene with its SoundManager, the four switches on the settings screen (12) and
    its way back to screen `back_to`, and the click on every button."""
    canvas = find_object(scene["objects"], "Canvas")
    sound_manager(canvas, scene["objects"])
    screens = canvas["children"]
    at = next(i for i, o in enumerate(screens) if o.get("id") == "s12")
    if find_id([screens[at]], "sound_on") is None:
        screens[at] = screen("Settings", 12, [title("Settings")] + switch_buttons() + [
            button("Back", "Back", "setuipanel", back_to, size=(180, 60), pos=(-520, 300))],
            backdrop=SHADE)
    if back_to == 6:
        pause = find_object(screens, "Pause")
        pause["children"].append(button("Settings", "Settings", "Setting", pos=(0, -210)))
    click_on_every_button(scene["objects"])
    return scene


def gameplay_feedback(scene):
    # The way back from the settings of a gameplay scene is the pause screen, which leads there.
    return with_sound_switches(with_hit_markers(scene), 6)


# --- the NPC agents: their prefabs, the forces of the gameplay scenes, a test arena --------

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
              # friends carry rifles, hostile agents machine guns, soldiers (below) sub-machine guns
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


def npc_spawn_point(name, pos, yaw, **fields):
    c = {"type": "NpcSpawnPoint", "NPCPrefab": "HostileAgent"}
    c.update(fields)
    return {"name": name, "position": list(pos), "rotation": [0, yaw, 0], "components": [c]}


def npc_manager():
    return {"name": "NPC Manager", "components": [{"type": "FactionRegistry"}]}


def npc_arena():
    """A small yard for trying the agents out: hunters from a spawn point come for the
    player, past a hostile guard and a patrol; the player stands still."""
    ground = gen_levels.ground(0, (40, 40), (0.42, 0.45, 0.33, 1))
    cover = [gen_levels.solid("Cover%d" % i, p, size, (0.5, 0.42, 0.3, 1))
             for i, (p, size) in enumerate([((-6, 1, 6), (3, 2, 1)), ((7, 0.6, 9), (2, 1.2, 1))])]
    player = {"prefab": "FPSPlayer", "name": "FPS Player", "position": [0, 0, -12]}
    return {"settings": {"navigation": {"cell_size": 0.3}}, "objects": [
        ground] + cover + [player, npc_manager(),
        gen_levels.agent("HostileAgent", "Guard", (-9, 0, 12), 180),
        gen_levels.waypoint_route("Route", "route", [(8, 0, 14), (-8, 0, 16)]),
        gen_levels.agent("HostileAgent", "Patrol", (8, 0, 15), 180, waypointRoute="route"),
        npc_spawn_point("HunterSpawn", (0, 0, 18), 180, huntPlayer=True, maxActive=2,
                        startDelay=1, spawnDelay=4)]}


def window_bench():
    """The window's frame-rate scene: two lines of 25 agents each, friends and foes, walk at
    each other across a field with cover and fight it out, seen from behind the friends."""
    ground = gen_levels.ground(0, (70, 70), (0.35, 0.42, 0.3, 1))
    cover = [gen_levels.solid("Cover%d" % i, (x, 0.6, z), (2.5, 1.2, 1), (0.5, 0.42, 0.3, 1))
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
            agents.append(gen_levels.agent(prefab, "%s_%d" % (side, i), (x, 0, row), yaw,
                                           waypointRoute=side))
    routes = [gen_levels.waypoint_route("Route " + side, side, pts)
              for side, pts in route_points.items()]
    # the air of the field, under the fight
    air = {"name": "Ambience", "components": [
        {"type": "AudioSource", "clip": "ambient_desert", "loop": True, "volume": 0.7}]}
    return {"settings": {"navigation": {"cell_size": 0.3}},
            "objects": [camera, sun, ground] + cover + [npc_manager(), air] + routes + agents}


def write_npc_data():
    write_json("prefabs/FriendlyAgent.json", agent_prefab("FriendlyAgent", 1, "models/soldier_friend.glb"))
    write_json("prefabs/HostileAgent.json", agent_prefab("HostileAgent", 2, "models/soldier_foe_4.glb"))
    write_json("scenes/NpcArena.json", npc_arena())
    write_json("scenes/WindowBench.json", window_bench())


# --- what the window needs ---------------------------------------------------------------
# On-screen controls of a touch screen, the pause on Escape, a crosshair, and room at the top
# for the banner that the ad network shows there (50 reference units, the window's strip).

BANNER_ROOM = 58  # the banner's 50 and a margin
TOUCH = [0.12, 0.15, 0.2, 0.55]
FIRE = [0.7, 0.16, 0.12, 0.7]


def touch_button(name, label, control, pos, size=100, color=TOUCH):
    # Added after the click on every button: a control held down plays no click.
    return ui(name, [rect((size, size), pos, (1, 0)), image("touch", color=color),
                     text(label, 20 if size < 140 else 28),
                     {"type": "Button", "actions": [], "control": control}])


def touch_controls():
    """Right of the screen, under the thumb: fire, and jump, reload, use and the camera's
    toggle beside it, the melee blow above reload and left of the minimap; the left half is
    the movement stick."""
    return [touch_button("FireButton", "FIRE", "fire", (-150, 250), 160, FIRE),
            touch_button("JumpButton", "JUMP", "jump", (-320, 150)),
            touch_button("ReloadButton", "RELOAD", "reload", (-320, 290)),
            touch_button("MeleeButton", "MELEE", "melee", (-320, 430)),
            touch_button("UseButton", "USE", "use", (-460, 150)),
            touch_button("CameraButton", "VIEW", "camera-toggle", (-460, 290))]


def crosshair():
    white = [1, 1, 1, 0.85]
    return ui("Crosshair", [rect((28, 28))], [
        ui("Across", [rect((28, 2)), image("crosshair", color=white)]),
        ui("Upright", [rect((2, 28)), image("crosshair", color=white)])])


def top_gap(r, height=720):
    """How far the top edge of a rectangle anchored at one point stays from the top."""
    if r.get("anchor_min") != r.get("anchor_max"):
        return None
    top = r["anchor_min"][1] * height + r["anchored_position"][1] + r["size"][1] / 2
    return height - top


def clear_of_banner(objects):
    """Moves down what the banner's strip would hide: the rectangles directly on the canvas
    and on its screens that come nearer the top than the banner reaches."""
    for o in objects:
        r = next((c for c in o.get("components", []) if c["type"] == "Rect"), None)
        gap = top_gap(r) if r else None
        if gap is None:
            clear_of_banner(o.get("children", []))
        elif gap < BANNER_ROOM:
            y = r["anchored_position"][1] - (BANNER_ROOM - gap)
            r["anchored_position"][1] = int(y) if y == int(y) else y


def shortcut(objects, name, key):
    o = find_object(objects, name)
    next(c for c in o["components"] if c["type"] == "Button")["shortcut"] = key


def window_menu(scene):
    canvas = find_object(scene["objects"], "Canvas")
    clear_of_banner(canvas["children"])
    return scene


def window_gameplay(scene):
    """Escape pauses and resumes; the HUD gets the touch controls and a crosshair."""
    canvas = find_object(scene["objects"], "Canvas")
    screens = canvas["children"]
    hud = find_object(screens, "Hud")
    shortcut(hud["children"], "PauseButton", "Escape")
    shortcut(find_object(screens, "Pause")["children"], "Resume", "Escape")
    hud["children"] += [crosshair()] + touch_controls()
    clear_of_banner(screens)
    return scene


def write(relative, content):
    path = os.path.join(DATA, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(content)


def compact(value, indent=0, width=120):
    """JSON with every list or object that fits in `width` columns kept on one line."""
    flat = json.dumps(value)
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [pad + json.dumps(k) + ": " + compact(v, indent + 2, width).lstrip()
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + compact(v, indent + 2, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write_json(relative, value):
    write(relative, compact(value) + "\n")


def main():
    write("text/GunUpgrades.txt", gun_table())
    write_json("prefabs/FPSPlayer.json", player_prefab())
    write_json("prefabs/Soldier.json", with_hit_feedback(soldier_prefab()))
    write_json("scenes/MainMenu.json", window_menu(with_sound_switches(menu_scene(), 0)))
    # Each tier is a whole soldier of its own: a prefab's `fields` reach only the root's
    # components, and the model a tier draws sits on a child.
    for tier, name in enumerate(gen_levels.TIER_NAMES):
        prefab = soldier_prefab(tier, gen_levels.soldier_fields(tier))
        write_json("prefabs/%s.json" % name, with_hit_feedback(prefab))
    for env in (0, 1):
        scene = with_fight_sound(gameplay_feedback(gameplay_scene(env)), env)
        write_json("scenes/Scene%d.json" % (env + 1), window_gameplay(scene))
    write_npc_data()


if __name__ == "__main__":
    main()
