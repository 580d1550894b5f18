#pragma once
#include <array>

#include "flow/ProgressKeys.h"

namespace outpost::bot {

// The upgrade of one stat as the shop shows it: its price text and whether it takes a touch.
struct UpgradeSight {
    long long price = 0;
    bool usable = false;
};

// One gun as the shop shows it while it is on display.
struct GunSight {
    bool seen = false;
    bool owned = false;          // the shop offers Select rather than Buy
    long long price = 0;         // the price text
    int damage = 0;              // the damage bar, as the damage it stands for (fill x 100)
    long long upgrade_price = 0; // the text of the damage upgrade
    bool upgradable = false;     // the damage upgrade takes a touch
    UpgradeSight range;
    UpgradeSight force;
};

// What the bot knows of the shop: its coins and every gun it has looked at.
struct ShopSight {
    long long coins = 0;
    std::array<GunSight, kGunCount> guns{};
};

enum class ShopMove { Done, Buy, UpgradeDamage, UpgradeRange, UpgradeForce };

struct ShopChoice {
    ShopMove move = ShopMove::Done;
    int gun = 0;
    long long price = 0;
};

// The gun to carry into a level: the owned gun that hits hardest (the later one on a tie).
int carried_gun(const ShopSight& s);

// The cheapest gun not owned that hits harder than the carried one: what the bot saves for.
// -1 when there is none.
int saving_for(const ShopSight& s);

// One step of spending. Damage is what wins fights, so only damage counts: buy the
// hardest-hitting affordable gun that beats the carried one; otherwise upgrade the carried
// gun's damage when the upgrade costs at most a quarter of the gun being saved for (small
// upgrades on the way, never a big one that puts the next gun out of reach); once its damage
// is at the top of the table, its range and then its force on the same terms, so that coins
// keep a use after the best gun is bought; otherwise save.
ShopChoice choose_shop_move(const ShopSight& s);

} // namespace outpost::bot
