"""The gun-upgrade table, text/GunUpgrades.txt, and how many guns the shop has."""


GUNS = 11

# Line g: damage of gun g; line 11 + g: force; line 22 + g: range. Entry n is the value after
# n upgrades. A gun's damage follows its price, so that every coin saved for a dearer gun buys
# more damage. Upgrades are small steps (three damage each): two of them, what a player spends
# on the way while saving, take a gun past the next one or two but never past the dearest, so
# there is a better gun to save for until the dearest is bought. The dearest has the longest
# list and ends at the full bar (damage 100, force 1200, range 2000), so that coins still buy
# something once it is owned.
GUN_PRICES = [0, 500, 700, 1000, 1200, 1500, 1800, 2000, 2200, 2400, 2800]  # the shop's, fixed
DAMAGE_STEP = 3


def ramp(first, last, count):
    return [round(first + (last - first) * i / (count - 1)) for i in range(count)]


def entries(gun):
    return 10 if gun == GUNS - 1 else 8


def base_damage(gun):
    return round(20 + GUN_PRICES[gun] / 50)  # 20 for the free gun, 76 for the dearest


def damage_list(gun):
    if gun == GUNS - 1:
        return ramp(base_damage(gun), 100, entries(gun))
    return [base_damage(gun) + DAMAGE_STEP * n for n in range(entries(gun))]


def gun_table():
    lines = [damage_list(g) for g in range(GUNS)]
    for g in range(GUNS):
        lines.append(ramp(200 + 60 * g, 500 + 70 * g, entries(g)))
    for g in range(GUNS):
        lines.append(ramp(300 + 100 * g, 800 + 120 * g, entries(g)))
    return "".join(",".join(str(v) for v in line) + "\n" for line in lines)
