"""The soldiers' five tiers: what a soldier is at each, and one placed in a level."""


# What a soldier is at each tier: the brain's aim, rate of fire, bullet damage, reach and pace,
# and the hit points it takes. A shot of gun 0 does 20 (40 to the head): three body shots
# fell a recruit, and the gun a player has bought by a tier's levels takes two or three for
# its soldiers. Hits pay, so soldiers that soak up many hits would flood the shop with
# coins; they are dangerous by their aim and bullets instead.
TIERS = [
    # accuracy, fire rate, bullet damage, attack range, speed, health
    (0.30, 0.55, 5.4, 16, 2.6, 60),
    (0.34, 0.6, 6.08, 17, 2.8, 70),
    (0.38, 0.65, 6.75, 19, 3.0, 85),
    (0.40, 0.65, 6.75, 21, 3.3, 100),
    (0.42, 0.7, 7.43, 23, 3.6, 115),
]
TIER_NAMES = ["SoldierRecruit", "SoldierRegular", "SoldierVeteran", "SoldierElite",
              "SoldierCommando"]


def soldier_fields(tier):
    accuracy, rate, damage, reach, speed, health = TIERS[tier]
    return {"SoldierBrain": {"accuracy": accuracy, "fireRate": rate, "bulletDamage": damage,
                             "attackRange": reach, "speed": speed},
            "SoldierHealth": {"health": health}}


def placed_soldier(name, pos, tier, yaw=180):
    # the tier's prefab draws the tier's model; its values are the same fields
    return {"prefab": TIER_NAMES[tier], "name": name, "position": list(pos), "rotation": [0, yaw, 0],
            "fields": soldier_fields(tier)}
