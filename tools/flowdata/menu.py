"""The menu scene: its screens, the gun shop with the guns on display, the level buttons."""

from .gun_table import GUNS
from .interface import (BAR, BUTTON, GUI, PANEL, ads, button, image, placeholder, rect, screen,
                        text, title, ui)
from .sound import music, sound_manager_component, switch_buttons


def camera():
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.6, -6],
            "components": [{"type": "Camera"}, {"type": "AudioListener"}]}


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
