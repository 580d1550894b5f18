"""Every file written under data/, in the order it is written."""

from . import agents, arenas, backdrop, gameplay, gun_names, gun_table, hit_feedback, menu, palette, player
from . import soldier, sound, tiers, window


def outputs():
    """(path under data/, content) pairs: text is written as it is, any other value as JSON."""
    files = [
        ("text/GunUpgrades.txt", gun_table.gun_table()),
        ("text/GunNames.txt", gun_names.gun_names()),
        ("skin/palette.json", palette.palette()),
        ("prefabs/FPSPlayer.json", player.player_prefab()),
        ("prefabs/Soldier.json", hit_feedback.with_hit_feedback(soldier.soldier_prefab())),
        ("scenes/MainMenu.json",
         window.window_menu(sound.with_sound_switches(menu.menu_scene(), 0)))]
    # Each tier is a whole soldier of its own: a prefab's `fields` reach only the root's
    # components, and the model a tier draws sits on a child.
    for tier, name in enumerate(tiers.TIER_NAMES):
        prefab = soldier.soldier_prefab(tier, tiers.soldier_fields(tier))
        files.append(("prefabs/%s.json" % name, hit_feedback.with_hit_feedback(prefab)))
    for env in (0, 1):
        scene = gameplay.with_fight_sound(
            gameplay.gameplay_feedback(gameplay.gameplay_scene(env)), env)
        files.append(("scenes/Scene%d.json" % (env + 1), window.window_gameplay(scene)))
    files += [
        ("prefabs/FriendlyAgent.json",
         agents.agent_prefab("FriendlyAgent", 1, "models/soldier_friend.glb")),
        ("prefabs/HostileAgent.json",
         agents.agent_prefab("HostileAgent", 2, "models/soldier_foe_4.glb")),
        ("scenes/NpcArena.json", arenas.npc_arena()),
        ("scenes/WindowBench.json", arenas.window_bench()),
        ("scenes/Overlook0.json", backdrop.overlook(0)),
        ("scenes/Overlook1.json", backdrop.overlook(1)),
        ("ui/touch_controls.json", window.touch_places())]
    return files
