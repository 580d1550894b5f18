#!/usr/bin/env python3
"""Writes the menu and gameplay scenes and the gun-upgrade table under data/.

The files are committed; the build reads them and never runs this. Run it from anywhere
after changing a layout or a number here:  python3 tools/gen_flow_data.py
"""
import json
import os

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
GUNS = 11

# --- the gun-upgrade table ---------------------------------------------------------------
# Line g: damage of gun g; line 11 + g: force; line 22 + g: range. Entry n is the value after
# n upgrades. Later guns start higher and gain less per step, and the best gun ends at the
# full bar (damage 100, force 1200, range 2000).


def ramp(first, last, count):
    return [round(first + (last - first) * i / (count - 1)) for i in range(count)]


def entries(gun):
    return 5 + round(gun * 3 / 10)  # 5 entries for gun 0 up to 8 for gun 10


def gun_table():
    lines = []
    for g in range(GUNS):
        lines.append(ramp(20 + 5 * g, 50 + 5 * g, entries(g)))
    for g in range(GUNS):
        lines.append(ramp(200 + 60 * g, 500 + 70 * g, entries(g)))
    for g in range(GUNS):
        lines.append(ramp(300 + 100 * g, 800 + 120 * g, entries(g)))
    return "".join(",".join(str(v) for v in line) + "\n" for line in lines)


# --- building blocks ---------------------------------------------------------------------

GUI = "gui"  # id of the Canvas that holds GuiManager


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
           active=True):
    action = {"target": GUI, "component": "GuiManager", "op": op}
    if arg is not None:
        action["arg"] = str(arg)
    return ui(name, [rect(size, pos, anchor), image("button"), text(label, 26),
                     {"type": "Button", "actions": [action]}], id=id, active=active)


def screen(name, number, children, shown=False):
    return ui(name, [full_rect()], children, id="s%d" % number, active=shown)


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


def level_buttons(env):
    out = []
    for i in range(10):
        col, row = i % 5, i // 5
        out.append(button("Level%d" % (i + 1), str(i + 1), "startLevel", i + 1, size=(150, 150),
                          pos=(-400 + 200 * col, 90 - 200 * row), id="l%d_%d" % (env, i + 1)))
    return out


def stat_row(stat, y, op, label):
    bar = ui(stat + "Bar", [rect((420, 36), (-120, y)), image("bar", fill=0)],
             [ui("Label", [rect((180, 36), (-320, 0)), text(label, 22)])], id="bar_" + stat.lower())
    up = ui(stat + "Upgrade", [rect((200, 56), (260, y)), image("button"), text("250", 24),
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
                ui("Environment0", [rect((640, 360)), image("environment0")], id="env0"),
                ui("Environment1", [rect((640, 360)), image("environment1")], id="env1",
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
        screen("Settings", 12, [
            title("Settings"),
            button("PrivacyPolicy", "Privacy policy", "PrivacyPolicy", size=(320, 70),
                   pos=(0, -120)),
            button("Back", "Back", "setuipanel", 0, size=(180, 60), pos=(-520, 300))]),
        placeholder(13, "weak-gun notice"),
    ]
    notice = ui("NoCoins", [rect((640, 280)), image("panel")], [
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
    guns = {"name": "GunsManager", "id": "gunsmanager", "position": [0, 1.4, -3], "active": False,
            "children": [{"name": "Gun%d" % g, "id": "gun%d" % g, "active": g == 0}
                         for g in range(GUNS)]}
    canvas = ui("Canvas", [{"type": "Canvas"}, gui, links], screens + [notice, coins], id=GUI)
    return {"objects": [camera(), ads(), guns, canvas]}


# --- the gameplay scenes -----------------------------------------------------------------


def point(name, id, pos):
    return {"name": name, "id": id, "position": list(pos)}


def gameplay_scene(level_time, spread, waves):
    hud = screen("Hud", 2, [
        ui("HealthBar", [rect((360, 32), (220, -40), (0, 1)), image("health", fill=1)],
           [ui("Label", [rect((80, 32), (-220, 0)), text("HP", 22)])], id="health"),
        ui("AmmoText", [rect((260, 60), (-160, 60), (1, 0)), text("", 32)], id="ammo"),
        ui("Minimap", [rect((240, 240), (-140, -140), (1, 1)), image("minimap")], id="minimap"),
        button("PauseButton", "II", "Pause", size=(80, 80), pos=(60, -60), anchor=(0, 1))],
        shown=True)
    screens = [
        placeholder(0, "main menu"), placeholder(1, "battlefield choice"), hud,
        placeholder(3, "levels"), placeholder(4, "levels"),
        screen("Loading", 5, [ui("Text", [rect((600, 80)), text("Loading...", 40)])]),
        screen("Pause", 6, [
            title("Paused"),
            button("Resume", "Resume", "Resume", pos=(0, 60)),
            button("Restart", "Restart", "Restart", pos=(0, -30)),
            button("MainMenu", "Main menu", "MainMenu", pos=(0, -120))]),
        screen("LevelComplete", 7, [
            title("Level complete"),
            button("Next", "Next", "Onnext", pos=(0, 60)),
            button("Restart", "Restart", "Restart", pos=(0, -30)),
            button("MainMenu", "Main menu", "MainMenu", pos=(0, -120))]),
        screen("LevelFailed", 8, [
            title("Level failed"),
            button("Restart", "Restart", "Restart", pos=(0, 20)),
            button("MainMenu", "Main menu", "MainMenu", pos=(0, -70))]),
        placeholder(9, "gun shop"), placeholder(10, "quit"), placeholder(11, "unused"),
        placeholder(12, "settings"),
        screen("WeakGun", 13, [
            ui("Text", [rect((900, 120), (0, 100)),
                        text("Your gun is weak for this level. Upgrade in the shop?", 32)]),
            button("MainMenu", "Main menu", "MainMenu", pos=(-160, -60)),
            button("Resume", "Play on", "Resume", pos=(160, -60))]),
    ]
    gui = {"type": "GuiManager", "uipanel": ["s%d" % i for i in range(14)],
           "Minimap": "minimap", "GunAmmoText": "ammo", "Phealth": "health", "Playerweapon": "gun",
           "weapon": "gun"}
    canvas = ui("Canvas", [{"type": "Canvas"}, gui], screens, id=GUI)

    player = {"name": "FPS Player", "id": "player", "tag": "Player", "position": [0, 1, 0],
              "components": [{"type": "StandinPlayer"}, {"type": "WeaponController"}],
              "children": [{"name": "Gun", "id": "gun", "tag": "gun", "position": [0.3, -0.2, 0.5],
                            "components": [{"type": "WeaponInventory"}]}]}
    groups = []
    for level in range(1, 11):
        n = 1 + (level - 1) // 3
        soldiers = [{"prefab": "StandinSoldier", "name": "Soldier%d" % (k + 1),
                     "position": [spread * (k - (n - 1) / 2), 0, 20 + 2 * level]}
                    for k in range(n)]
        groups.append({"name": "Level%d" % level, "id": "grp%d" % level, "active": False,
                       "children": soldiers})
    enemies = {"name": "Enemies", "children": groups}
    manager = {"name": "LevelManager", "components": [{
        "type": "LevelManager", "EnemyPool": ["grp%d" % i for i in range(1, 11)],
        "PlayerSpawner": "spawner", "LevelTotalTime": level_time}]}
    spawn_points = {"name": "PlayerSpawnPoints", "children": [
        point("Point0", "ps0", (-spread, 1, -10)), point("Point1", "ps1", (0, 1, -12)),
        point("Point2", "ps2", (spread, 1, -10))]}
    spawner = {"name": "PlayerSpawner", "id": "spawner", "active": False, "components": [
        {"type": "playerspwan", "spwanpoint": ["ps0", "ps1", "ps2"]}]}
    wave_points = {"name": "WaveSpawnPoints", "children": [
        point("Point%d" % i, "wp%d" % i, pos) for i, pos in enumerate(
            [(-2 * spread, 0, 35), (0, 0, 40), (2 * spread, 0, 35), (0, 0, 60)])]}
    wavespawner = {"name": "Wavespawner", "components": [{
        "type": "Wavespawner", "Wavespwanpoint": ["wp0", "wp1", "wp2", "wp3"],
        "timeBetweenwaves": 5,
        "waves": [{"name": name, "Enemy": "StandinSoldier", "count": count, "rate": rate}
                  for name, count, rate in waves]}]}
    minimap_camera = {"name": "MinimapCamera", "position": [0, 30, 0], "rotation": [90, 0, 0],
                      "components": [{"type": "rotataion", "target": "player"}]}
    # The player comes first: its frame publishes the hit points that the HUD bar and the
    # level clock read in the same frame.
    return {"objects": [camera(), ads(), player, canvas, manager, enemies, spawn_points,
                        spawner, wave_points, wavespawner, minimap_camera]}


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
    write_json("prefabs/StandinSoldier.json", {"objects": [
        {"name": "Soldier", "tag": "Enemy", "components": [{"type": "StandinEnemy"}]}]})
    write_json("scenes/MainMenu.json", menu_scene())
    write_json("scenes/Scene1.json", gameplay_scene(
        120, 4, [("Scouts", 2, 1), ("Patrol", 3, 1.5), ("Assault", 4, 2)]))
    write_json("scenes/Scene2.json", gameplay_scene(
        150, 5, [("Scouts", 3, 1.5), ("Patrol", 4, 2), ("Assault", 5, 2)]))


if __name__ == "__main__":
    main()
