"""The menu scene: its screens over a battlefield seen from afar, the gun shop with the guns
on display, the battlefields' pictures and the level buttons with their locks and marks."""

from .backdrop import menu_backdrop, menu_camera
from .gun_names import GUN_NAMES
from .gun_table import GUNS
from .interface import (BAR, CONTROL, DISPLAY, GUI, INK, SHADE, ads, back, button, full_rect,
                        icon, image, panel, placeholder, rect, screen, text, title, ui)
from .palette import c
from .sound import music, sound_manager_component, switch_buttons


# Length in metres of each shop gun's model, grip to muzzle (docs/models.md).
GUN_LENGTHS = [0.19, 0.43, 0.70, 1.12, 0.86, 0.96, 0.74, 1.20, 1.08, 1.40, 1.38]

# Where the gun on display is drawn, in reference units from the middle of the view, and the
# way to it in metres from the menu camera: a metre three metres off fills 208 units of a view
# 60 degrees high, whatever the window's shape, as the interface does.
GUN_AT = (-230, 20)
GUN_DISTANCE = 3.0
UNITS_PER_METRE = 720 / (2 * GUN_DISTANCE * 0.57735)


def shop_gun(g):
    """The gun on display in the shop: its model, side on at first and turning slowly about its
    middle. Shown larger than life so that a pistol reads as well as a machine gun, and still
    longer as the guns are."""
    scale = round((0.9 + 0.5 * GUN_LENGTHS[g] / max(GUN_LENGTHS)) / GUN_LENGTHS[g], 4)
    return {"name": "Gun%d" % g, "id": "gun%d" % g, "active": g == 0, "rotation": [0, 90, 0],
            "scale": [scale] * 3,
            "components": [{"type": "Model", "asset": "models/guns/gun_%02d.glb" % g,
                            "casts_shadow": False, "turn": 40}]}


def guns_manager(camera_at):
    x, y, z = camera_at
    ox = round(GUN_AT[0] / UNITS_PER_METRE, 3)
    oy = round(GUN_AT[1] / UNITS_PER_METRE - 0.05, 3)
    return {"name": "GunsManager", "id": "gunsmanager", "position": [x + ox, y + oy, z + GUN_DISTANCE],
            "rotation": [-15, 0, 0], "active": False,
            "children": [shop_gun(g) for g in range(GUNS)]}


def level_buttons(env):
    out = []
    for i in range(10):
        col, row = i % 5, i // 5
        badges = [icon("lock", 40, (40, 40), color=INK, object_name="Lock", active=False),
                  icon("won", 44, (40, -40), color=c("gold"), object_name="Won", active=False)]
        out.append(button("Level%d" % (i + 1), str(i + 1), "startLevel", i + 1, size=(130, 130),
                          pos=(-320 + 160 * col, 50 - 160 * row), id="l%d_%d" % (env, i + 1),
                          font_size=60, font=DISPLAY, children=badges))
    return out


def level_screen(name, number, words, env):
    badges = {"type": "LevelBadges", "Buttons": ["l%d_%d" % (env, i + 1) for i in range(10)],
              "ProgressKey": "level%d" % (env + 1)}
    return screen(name, number, [title(words)] + level_buttons(env) + [
        ui("Hint", [rect((460, 48), (0, -250)), image("plate", color=c("plate")),
                    text("Win a level to open the next", 26, color=INK)]),
        back("EquipGun"), ui("Badges", [badges])])


STATS = [("Damage", "DamgeUpgrade", "Damage"), ("Range", "RangeUpgrade", "Range"),
         ("Force", "ForceUpgrade", "Force"), ("FireRate", "FireUpgrade", "Fire rate")]
STATS_X = (36, 476)  # the stats' panel across the right half of a 4:3 safe area


def stat_row(stat, y, op, label):
    """A stat's name, its figure and what the next upgrade adds above its bar, and the
    upgrade's button with its price beside them."""
    left = STATS_X[0] + 24
    bar_w = 240
    track = ui(stat + "Track", [rect((bar_w, 22), (left + bar_w / 2, y - 16)),
                                image("bar", color=c("track"))])
    bar = ui(stat + "Bar", [rect((bar_w, 22), (left + bar_w / 2, y - 16)),
                            image("bar", fill=0, color=BAR)], [
        ui("Label", [rect((150, 34), (-bar_w / 2 + 75, 32)), text(label, 26, color=INK, align=0)]),
        ui("Value", [rect((80, 40), (bar_w / 2 - 100, 34)), text("", 34, DISPLAY, INK, align=1)]),
        ui("Gain", [rect((52, 34), (bar_w / 2 - 26, 32)), text("", 26, color=BAR, align=1)])],
        id="bar_" + stat.lower())
    x = STATS_X[1] - 16 - 75
    up = ui(stat + "Upgrade", [rect((150, CONTROL), (x, y)), image("button", color=c("slate")),
                               text("250", 34, DISPLAY, INK, align=0.72),
                               {"type": "Button", "actions": [
                                   {"target": GUI, "component": "GuiManager", "op": op}]}],
            [icon("coins", 40, (-44, 0), color=c("gold"))], id="up_" + stat.lower())
    return [track, bar, up]


def shop_screen():
    gx, gy = GUN_AT
    descriptions = [ui("Gun%dDescription" % g, [rect((420, 56), (0, 14)),
                                                 text(GUN_NAMES[g][0], 44, DISPLAY, INK)],
                       [ui("Kind", [rect((420, 34), (0, -44)),
                                    text(GUN_NAMES[g][1], 26, color=c("muted"))])],
                       id="desc%d" % g, active=(g == 0)) for g in range(GUNS)]
    readout = {"type": "ShopReadout", "Values": ["bar_damage", "bar_range", "bar_force",
                                                  "bar_firerate"], "State": "gunstate"}
    children = [title("Gun shop"),
                ui("NamePlate", [rect((440, 110), (gx, 185)), image("plate", color=c("plate"))]),
                ui("Descriptions", [rect((420, 90), (gx, 185))], descriptions),
                button("PreviousGun", "", "GunSelect", -1, size=(88, 110), pos=(gx - 200, gy),
                       icon_name="left"),
                button("NextGun", "", "GunSelect", 1, size=(88, 110), pos=(gx + 200, gy),
                       icon_name="right"),
                ui("PricePlate", [rect((220, 60), (gx, -120)), image("plate", color=c("plate"))],
                   [icon("coins", 40, (-70, 0), color=c("gold"))]),
                ui("Price", [rect((140, 60), (gx + 26, -120)), text("0", 40, DISPLAY, c("gold"))],
                   id="price"),
                button("Buy", "Buy", "GunPurchase", size=(300, 92), pos=(gx, -206), id="buy",
                       active=False, icon_name="shop", style="amber", font_size=34),
                button("Select", "Select", "EquipGun", size=(300, 92), pos=(gx, -206),
                       id="select", icon_name="check", style="amber", font_size=34),
                ui("State", [rect((220, 40), (gx, -284)), image("plate", color=c("plate")),
                             text("", 26, color=INK)], id="gunstate"),
                panel("StatsPanel", (STATS_X[1] - STATS_X[0], 450),
                      ((STATS_X[0] + STATS_X[1]) / 2, -20)),
                back("setuipanel", 0)]
    for k, (stat, op, label) in enumerate(STATS):
        children += stat_row(stat, 140 - 100 * k, op, label)
    children.append(ui("Readout", [readout]))
    return screen("Shop", 9, children)


def battlefield_display(env, name):
    return ui("Environment%d" % env, [rect((480, 270)), image("battlefield%d" % env)],
              [ui("Name", [rect((480, 60), (0, -105)), image("plate", color=c("plate")),
                           text(name, 36, DISPLAY, INK)])], id="env%d" % env, active=env == 0)


def menu_screens():
    dim = SHADE
    return [
        screen("MainMenu", 0, [
            ui("Title", [rect((560, 140), (0, 150)), text("Outpost", 120, DISPLAY, INK)]),
            button("Play", "Play", "Play", size=(360, 100), pos=(0, 10), icon_name="play",
                   style="amber", font_size=40, font=DISPLAY),
            button("Settings", "Settings", "Setting", pos=(0, -100), icon_name="settings"),
            button("Quit", "Quit", "Quit", pos=(0, -200), icon_name="quit", style="danger"),
            button("More", "More games", "More", size=(260, CONTROL), pos=(150, 62), anchor=(0, 0),
                   icon_name="more"),
            button("RateUs", "Rate us", "Rateus", size=(260, CONTROL), pos=(-150, 62),
                   anchor=(1, 0), icon_name="rate")], shown=True, backdrop=[0.02, 0.03, 0.05, 0.4]),
        screen("GunSelected", 1, [
            title("Choose a battlefield"),
            ui("Environments", [rect((480, 270), (0, 20))], [
                battlefield_display(0, "Desert outpost"), battlefield_display(1, "Snow base")]),
            button("PreviousEnvironment", "", "EnvironemtSelect", -1, size=(100, 110),
                   pos=(-310, 20), icon_name="left"),
            button("NextEnvironment", "", "EnvironemtSelect", 1, size=(100, 110), pos=(310, 20),
                   icon_name="right"),
            button("Continue", "Continue", "GotoLevelPanel", size=(360, 96), pos=(0, -220),
                   icon_name="next", style="amber", font_size=34),
            back("setuipanel", 9)], backdrop=dim),
        placeholder(2, "gameplay HUD"),
        level_screen("LevelsEnvironment0", 3, "Desert levels", 0),
        level_screen("LevelsEnvironment1", 4, "Snow levels", 1),
        screen("Loading", 5, [ui("Text", [rect((600, 90)), text("Loading...", 56, DISPLAY, INK)])],
               backdrop=[0.05, 0.06, 0.08, 0.92]),
        placeholder(6, "pause"),
        placeholder(7, "level complete"),
        placeholder(8, "level failed"),
        shop_screen(),
        screen("QuitConfirm", 10, [
            panel("Panel", (620, 320), (0, 0)),
            ui("Question", [rect((560, 80), (0, 70)), text("Quit the game?", 52, DISPLAY, INK)]),
            button("Yes", "Yes", "YesQuit", size=(240, CONTROL), pos=(-140, -60),
                   icon_name="quit", style="danger"),
            button("No", "No", "setuipanel", 0, size=(240, CONTROL), pos=(140, -60),
                   icon_name="close")], backdrop=dim),
        placeholder(11, "unused"),
        screen("Settings", 12, [title("Settings")] + switch_buttons() + [
            button("PrivacyPolicy", "Privacy policy", "PrivacyPolicy", size=(420, CONTROL),
                   pos=(0, -110), icon_name="privacy"),
            back("setuipanel", 0)], backdrop=dim),
        placeholder(13, "weak-gun notice"),
    ]


def coins():
    """The coin count in the top right corner of every screen of the menu."""
    gold = c("gold")
    return ui("Coins", [rect((220, 76), (-130, -62), (1, 1)), image("plate", color=c("plate")),
                        text("0", 44, DISPLAY, gold, align=0.75)],
              [icon("coins", 44, (-72, 0), color=gold)], id="coins")


def menu_scene():
    screens = menu_screens()
    # over the whole shop: nothing under it takes a touch until it is closed
    notice = ui("NoCoins", [full_rect(bleed=True), image("backdrop", color=SHADE)], [
        panel("Panel", (600, 300), (0, 0)),
        icon("coins", 64, (0, 90), color=c("gold")),
        ui("Text", [rect((560, 70), (0, 20)), text("Not enough coins", 48, DISPLAY, INK)]),
        button("Ok", "OK", "nosufficientcoinexit", size=(220, CONTROL), pos=(0, -80),
               icon_name="check", style="amber")],
        id="nocoins", active=False)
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
    camera = menu_camera()
    canvas = ui("Canvas", [{"type": "Canvas"}, gui, links, sound_manager_component()],
                screens + [coins(), notice], id=GUI)
    return {"objects": [camera, ads(), guns_manager(camera["position"]), music(), canvas] +
            menu_backdrop()}
