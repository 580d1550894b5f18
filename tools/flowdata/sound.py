"""Sound and music switches, the music, the screens' stingers and the click of the buttons.

SoundManager sits on the Canvas beside GuiManager, so that every button reaches both; the
music and the click are sources of their own.
"""

from .interface import GUI, SHADE, back, button, screen, title
from .settings_pages import with_settings_pages
from .tree import find_id, find_object


def sound_manager_component():
    return {"type": "SoundManager", "soundOn": "sound_on", "soundOff": "sound_off",
            "MusicOn": "music_on", "MusicOff": "music_off", "Gamemusic": "music"}


def music():
    return {"name": "Music", "id": "music", "components": [
        {"type": "AudioSource", "clip": "music", "play_on_awake": False, "loop": True}]}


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
    size = (420, 88)
    return [button("SoundOn", "Sound: on", "SoundON", size=size, pos=(0, 110), id="sound_on",
                   component="SoundManager", icon_name="sound_on"),
            button("SoundOff", "Sound: off", "SoundOFF", size=size, pos=(0, 110), id="sound_off",
                   active=False, component="SoundManager", icon_name="sound_off"),
            button("MusicOn", "Music: on", "MusicON", size=size, pos=(0, 0), id="music_on",
                   component="SoundManager", icon_name="music_on"),
            button("MusicOff", "Music: off", "MusicOFF", size=size, pos=(0, 0), id="music_off",
                   active=False, component="SoundManager", icon_name="music_off")]


def click_on_every_button(objects):
    for o in objects:
        for c in o.get("components", []):
            if c["type"] == "Button":
                c["actions"].append({"target": GUI, "component": "SoundManager",
                                     "op": "BSound"})
        click_on_every_button(o.get("children", []))


def with_sound_switches(scene, back_to):
    """The scene with its SoundManager, the four switches on the settings screen (12) and
    its way back to screen `back_to`, the settings pages after it, and the click on every
    button."""
    canvas = find_object(scene["objects"], "Canvas")
    sound_manager(canvas, scene["objects"])
    screens = canvas["children"]
    at = next(i for i, o in enumerate(screens) if o.get("id") == "s12")
    if find_id([screens[at]], "sound_on") is None:
        screens[at] = screen("Settings", 12, [title("Settings")] + switch_buttons() + [
            back("setuipanel", back_to)], backdrop=SHADE)
    if back_to == 6:
        pause = find_object(screens, "Pause")
        pause["children"].append(button("Settings", "Settings", "Setting", pos=(0, -200),
                                        icon_name="settings"))
    gui = next(c for c in canvas["components"] if c["type"] == "GuiManager")
    with_settings_pages(screens, gui)
    click_on_every_button(scene["objects"])
    return scene
