/*
 * Decides the bot's next purchase from a snapshot of the shop, without touching the shop itself.
 * carried_gun sets the damage to beat, saving_for finds the next goal above it, and
 * choose_shop_move weighs both and returns a single step, so the caller needs a fresh snapshot
 * after acting on it.
 */
#include "bot/ShopPlan.h"

namespace outpost::bot {

int carried_gun(const ShopSight& s) {
    int best = 0;
    for (int g = 1; g < kGunCount; ++g) {
        const GunSight& gun = s.guns[static_cast<size_t>(g)];
        // Gun 0 is the starting answer and is never checked, so it is returned even when unseen or
        // not owned.
        if (gun.seen && gun.owned && gun.damage >= s.guns[static_cast<size_t>(best)].damage)
            best = g;
    }
    return best;
}

int saving_for(const ShopSight& s) {
    int carried = s.guns[static_cast<size_t>(carried_gun(s))].damage;
    int pick = -1;
    for (int g = 0; g < kGunCount; ++g) {
        const GunSight& gun = s.guns[static_cast<size_t>(g)];
        if (!gun.seen || gun.owned || gun.damage <= carried) continue;
        if (pick < 0 || gun.price < s.guns[static_cast<size_t>(pick)].price) pick = g;
    }
    return pick;
}

ShopChoice choose_shop_move(const ShopSight& s) {
    int c = carried_gun(s);
    const GunSight& carried = s.guns[static_cast<size_t>(c)];
    int buy = -1;
    for (int g = 0; g < kGunCount; ++g) {
        const GunSight& gun = s.guns[static_cast<size_t>(g)];
        if (!gun.seen || gun.owned || gun.damage <= carried.damage || gun.price > s.coins) continue;
        const GunSight* pick = buy < 0 ? nullptr : &s.guns[static_cast<size_t>(buy)];
        if (!pick || gun.damage > pick->damage ||
            (gun.damage == pick->damage && gun.price < pick->price))
            buy = g;
    }
    if (buy >= 0) return {ShopMove::Buy, buy, s.guns[static_cast<size_t>(buy)].price};

    int goal = saving_for(s);
    auto worth = [&](long long price) {
        // With a goal priced 1000, an upgrade at 250 passes (250 * 4 = 1000) and one at 251 does
        // not. Without a goal only the coins limit it.
        bool small = goal < 0 || price * 4 <= s.guns[static_cast<size_t>(goal)].price;
        return price <= s.coins && small;
    };
    // Catches the unchecked gun 0 that carried_gun falls back on.
    if (!carried.seen || !carried.owned) return {};
    // While the damage upgrade is usable, range and force wait, even if damage is too dear now.
    if (carried.upgradable)
        return worth(carried.upgrade_price)
                   ? ShopChoice{ShopMove::UpgradeDamage, c, carried.upgrade_price}
                   : ShopChoice{};
    if (carried.range.usable && worth(carried.range.price))
        return {ShopMove::UpgradeRange, c, carried.range.price};
    if (carried.force.usable && worth(carried.force.price))
        return {ShopMove::UpgradeForce, c, carried.force.price};
    return {};
}

} // namespace outpost::bot
