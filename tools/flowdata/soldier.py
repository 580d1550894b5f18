"""The enemy soldier's prefab: its model, hit boxes, brain and health."""

from .looks import RUN_GROUND_SPEED, WALK_GROUND_SPEED, model_look


HITBOX_LAYER = 0


def hitbox(name, pos, size, factor):
    return {"name": name, "tag": "HitBox", "layer": HITBOX_LAYER, "position": list(pos),
            "components": [{"type": "BoxCollider", "size": list(size)},
                           {"type": "SoldierHitBox", "factor": factor}]}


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
        # heard through the scene's "Gunfire" (see gameplay.with_fight_sound)
        {"type": "SoldierBrain", "fireSnd": "shot_smg", "fireVol": 0.8},
        {"type": "MinimapIcon"}]
    for c in components:
        c.update((fields or {}).get(c["type"], {}))
    return {"objects": [{"name": "Soldier", "tag": "Enemy", "components": components,
                         "children": [body, health_bar]}]}
