"""The minimap of the gameplay scenes: its view on the HUD, the player's icon, its camera."""

from .interface import image, rect, ui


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
