"""The gameplay scenes: a battlefield with its levels, the player rig placed on it, the HUD
and the screens of play, and the sound of the fight."""

import math

from . import battlefields, levels
from .agents import npc_manager
from .hit_feedback import with_hit_markers
from .interface import (BACKDROP, BAR, CONTROL, DISPLAY, GUI, INK, MAP, SHADE, ads, button,
                        full_rect, icon, image, panel, placeholder, rect, screen, text, title, ui)
from .minimap import minimap_camera, minimap_player_icon, minimap_view
from .palette import c
from .sound import stinger, with_sound_switches
from .tree import find_id


def player_rig(env):
    # WeaponController is the flow's; it finds the weapon root by its tag "gun".
    position, rotation = battlefields.player_start(env)
    return {"prefab": "FPSPlayer", "name": "FPS Player", "id": "player", "position": position,
            "rotation": rotation, "components": [{"type": "WeaponController"}]}


def battlefield_settings():
    # A coarser mesh than the default builds in a fraction of the time and still keeps
    # soldiers clear of the cover.
    return {"navigation": {"cell_size": 0.3}}


def hit_marks():
    """A mark at the edge of the view for each of eight ways a hit can come from, clockwise
    from ahead; the one toward the last hit's source shows for a moment."""
    marks = []
    for k in range(8):
        a = math.pi / 4 * k
        anchor = (round(0.5 + 0.4 * math.sin(a), 4), round(0.5 + 0.38 * math.cos(a), 4))
        marks.append(ui("Mark%d" % k, [rect((150, 150), (0, 0), anchor),
                                       image("hit_%d" % k, color=c("hit"))],
                        id="hitmark%d" % k, active=False))
    return ui("HitMarks", [full_rect(), {"type": "HitDirection", "Marks": [
        "hitmark%d" % k for k in range(8)]}], marks)


def hud_screen():
    plate = c("plate")
    return screen("Hud", 2, [
        button("PauseButton", "", "Pause", size=(96, 96), pos=(68, -68), anchor=(0, 1),
               icon_name="pause"),
        ui("HealthTrack", [rect((240, 34), (260, -52), (0, 1)), image("bar", color=c("track"))]),
        # its label and its value over it, the value written from the player's hit points
        ui("HealthBar", [rect((240, 34), (260, -52), (0, 1)), image("bar", fill=1, color=BAR)],
           [icon("health", 28, (-102, 0), object_name="Label"),
            ui("Value", [rect((120, 34), (52, 0)), text("100", 30, DISPLAY, INK, align=1)],
               id="healthvalue")], id="health"),
        ui("ClockPlate", [rect((200, 100), (0, -66), (0.5, 1)), image("plate", color=plate)], [
            ui("Clock", [rect((180, 56), (0, 16)), text("", 48, DISPLAY, INK)], id="clock"),
            ui("Wave", [rect((190, 34), (0, -28)), text("", 24, color=c("muted"))], id="wave")]),
        ui("Minimap", [rect((200, 200), (120, -240), (0, 1)), image("minimap", color=MAP),
                       minimap_view()],
           [minimap_player_icon()], id="minimap"),
        # On a dark plate, so that it reads over snow as well as over sand.
        ui("AmmoText", [rect((220, 60), (0, 44), (0.5, 0)), image("plate", color=plate),
                        text("", 40, DISPLAY, INK)], id="ammo"),
        ui("ReloadPrompt", [rect((220, 44), (0, 112), (0.5, 0)), image("plate", color=c("amber")),
                            text("Reload", 28, DISPLAY, c("ink_dark"))], id="reloadprompt",
           active=False),
        ui("KillMark", [rect((170, 52), (150, 90)), image("plate", color=plate)],
           [icon("kill", 34, (-58, 0), color=c("hit")),
            ui("Text", [rect((110, 44), (20, 0)), text("Kill", 32, DISPLAY, INK)])],
           id="killmark", active=False),
        hit_marks(),
        ui("Readout", [{"type": "HudReadout", "Clock": "clock", "Wave": "wave",
                        "HealthValue": "healthvalue", "ReloadPrompt": "reloadprompt"},
                       {"type": "KillConfirm", "Mark": "killmark"}])],
        shown=True)


def gameplay_scene(env):
    hud = hud_screen()
    screens = [
        placeholder(0, "main menu"), placeholder(1, "battlefield choice"), hud,
        placeholder(3, "levels"), placeholder(4, "levels"),
        screen("Loading", 5, [ui("Text", [rect((600, 90)), text("Loading...", 56, DISPLAY, INK)])],
               backdrop=BACKDROP),
        screen("Pause", 6, [
            title("Paused"),
            button("Resume", "Resume", "Resume", size=(360, 96), pos=(0, 100), icon_name="play",
                   style="amber", font_size=34),
            button("Restart", "Restart", "Restart", pos=(0, 0), icon_name="restart"),
            button("MainMenu", "Main menu", "MainMenu", pos=(0, -100), icon_name="home")],
            backdrop=SHADE),
        screen("LevelComplete", 7, [
            title("Level complete"), stinger("music_win"),
            icon("trophy", 96, (0, 150), color=c("gold"), object_name="Trophy"),
            button("Next", "Next", "Onnext", size=(360, 96), pos=(0, 20), icon_name="next",
                   style="amber", font_size=34),
            button("Restart", "Restart", "Restart", pos=(0, -90), icon_name="restart"),
            button("MainMenu", "Main menu", "MainMenu", pos=(0, -190), icon_name="home")],
            backdrop=SHADE),
        screen("LevelFailed", 8, [
            title("Level failed"), stinger("music_lose"),
            button("Restart", "Restart", "Restart", size=(360, 96), pos=(0, 40),
                   icon_name="restart", style="amber", font_size=34),
            button("MainMenu", "Main menu", "MainMenu", pos=(0, -70), icon_name="home")],
            backdrop=SHADE),
        placeholder(9, "gun shop"), placeholder(10, "quit"), placeholder(11, "unused"),
        placeholder(12, "settings"),
        screen("WeakGun", 13, [
            panel("Panel", (760, 360), (0, 10)),
            ui("Text", [rect((680, 130), (0, 80)),
                        text("Your gun is weak for this level. Upgrade in the shop?", 36,
                             color=INK)]),
            button("MainMenu", "Main menu", "MainMenu", size=(300, CONTROL), pos=(-170, -80),
                   icon_name="home"),
            button("Resume", "Play on", "Resume", size=(300, CONTROL), pos=(170, -80),
                   icon_name="play", style="amber")], backdrop=SHADE),
    ]
    gui = {"type": "GuiManager", "uipanel": ["s%d" % i for i in range(14)],
           "Minimap": "minimap", "GunAmmoText": "ammo", "Phealth": "health"}
    canvas = ui("Canvas", [{"type": "Canvas"}, gui], screens, id=GUI)

    # Each level's group holds its own soldiers, wave spawner and hostile agents; the level
    # manager switches on only the level being played.
    enemies = {"name": "Enemies", "children": [levels.level_group(env, level)
                                               for level in range(1, 11)]}
    manager = {"name": "LevelManager", "components": [{
        "type": "LevelManager", "EnemyPool": ["grp%d" % i for i in range(1, 11)],
        "PlayerSpawner": "spawner", "LevelTotalTime": battlefields.level_clock(env)}]}
    spawn_points = {"name": "PlayerSpawnPoints", "children": battlefields.player_spawn_points(env)}
    spawner = {"name": "PlayerSpawner", "id": "spawner", "active": False, "components": [
        {"type": "playerspwan", "spwanpoint": ["ps0", "ps1", "ps2"]}]}
    wave_points = {"name": "WaveSpawnPoints", "children": battlefields.wave_points(env)}
    # The player comes first: its frame publishes the hit points that the HUD bar and the
    # level clock read in the same frame.
    return {"settings": battlefield_settings(),
            "objects": [player_rig(env), ads(), canvas, manager, npc_manager()] +
            battlefields.friends(env) + [enemies, spawn_points, spawner, wave_points,
                                         minimap_camera()] + battlefields.battlefield(env)}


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


def gameplay_feedback(scene):
    # The way back from the settings of a gameplay scene is the pause screen, which leads there.
    return with_sound_switches(with_hit_markers(scene), 6)
