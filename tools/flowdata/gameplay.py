"""The gameplay scenes: a battlefield with its levels, the player rig placed on it, the HUD
and the screens of play, and the sound of the fight."""

from . import battlefields, levels
from .agents import npc_manager
from .hit_feedback import with_hit_markers
from .interface import (BACKDROP, BAR, GUI, MAP, SHADE, ads, button, image, placeholder, rect,
                        screen, text, title, ui)
from .minimap import minimap_camera, minimap_player_icon, minimap_view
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
