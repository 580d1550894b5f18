"""What each of the shop's guns is called and what kind of gun it is: text/GunNames.txt, one
gun a line in shop order ("name,kind"), beside the gun-upgrade table; the shop's descriptions
are written from the same list."""

GUN_NAMES = [
    ("P9 Sidearm", "Pistol"),
    ("Wasp", "Compact sub-machine gun"),
    ("Hornet", "Sub-machine gun"),
    ("Breacher", "Pump shotgun"),
    ("Scout", "Carbine"),
    ("Ranger", "Assault rifle"),
    ("Viper", "Bullpup rifle"),
    ("Warden", "Battle rifle"),
    ("Bulldog", "Heavy rifle"),
    ("Longshot", "Marksman rifle"),
    ("Anvil", "Machine gun"),
]


def gun_names():
    return "".join("%s,%s\n" % n for n in GUN_NAMES)
