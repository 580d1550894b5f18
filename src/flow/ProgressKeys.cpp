/*
 * Names the stored progress numbers, gives them first values and ranges, and does the arithmetic
 * on them. read_key passes the range from key_range along with each read, and add_to_key builds on
 * that read and on saturating_add, so a sum stops at the int limits instead of wrapping. read_env
 * differs: it returns the stored number even when invalid, and callers must test it with
 * valid_env.
 */
#include "flow/ProgressKeys.h"

#include <array>
#include <climits>

#include "platform/engine/world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/stored_value.h"

namespace outpost {

namespace {

// Indexed by GunKey, as is kFirstValues, so both must follow the order of the enum.
constexpr std::array<std::string_view, kGunKeyCount> kPrefixes = {
    "LockedGun",         "DamageValue",       "RangeValue",
    "ForceValue",        "FirerateValue",     "UpgradeDamageValue",
    "UpgradeRangeValue", "UpgradeForceValue", "UpgradeFirerateValue",
};
constexpr std::array<int, kGunKeyCount> kFirstValues = {0, 250, 250, 250, 250, 0, 0, 0, 0};

using KeyTable = std::array<std::array<std::string, kGunCount>, kGunKeyCount>;

// Built on the first call and kept, so the references gun_key returns stay valid and later lookups
// build no strings.
const KeyTable& key_table() {
    static const KeyTable table = [] {
        KeyTable t;
        for (int k = 0; k < kGunKeyCount; ++k)
            for (int g = 0; g < kGunCount; ++g)
                t[k][g] = std::string(kPrefixes[k]) + std::to_string(g);
        return t;
    }();
    return table;
}

} // namespace

const std::string& gun_key(GunKey family, int gun) {
    return key_table()[static_cast<size_t>(family)][static_cast<size_t>(gun)];
}

void init_gun_keys(PrefsStore& prefs) {
    std::array<PrefsWrite, kGunCount * kGunKeyCount> missing{};
    size_t n = 0;
    for (int g = 0; g < kGunCount; ++g)
        for (int k = 0; k < kGunKeyCount; ++k) {
            const std::string& key = gun_key(static_cast<GunKey>(k), g);
            // Keys already stored are passed over, which keeps the player's purchases.
            if (!prefs.has(key)) missing[n++] = {key, kFirstValues[static_cast<size_t>(k)]};
        }
    if (n > 0) prefs.set_all({missing.data(), n});
}

KeyRange key_range(std::string_view key) {
    if (key == keys::TotalCurrency) return {0, INT_MAX};
    if (key == keys::CurrentGunIndex) return {0, kGunCount - 1};
    // 0 before the first level start, 11 after Next on the last level.
    if (key == keys::ActiveLevel) return {0, 11};
    if (key == keys::level1 || key == keys::level2) return {0, 10};
    // Drops the trailing digits: "DamageValue10" becomes "DamageValue". The whole prefix is then
    // compared, so "UpgradeDamageValue10" does not match that family.
    std::string_view prefix = key.substr(0, key.find_last_not_of("0123456789") + 1);
    for (int k = 0; k < kGunKeyCount; ++k) {
        if (prefix != kPrefixes[static_cast<size_t>(k)]) continue;
        switch (static_cast<GunKey>(k)) {
        case GunKey::LockedGun:
            return {0, 1};
        case GunKey::DamageValue:
        case GunKey::RangeValue:
        case GunKey::ForceValue:
        case GunKey::FirerateValue:
            return {250, INT_MAX}; // 250 for each upgrade bought, and 250 for the next
        default:
            return {0, INT_MAX};
        }
    }
    // A key not known here gets the full int range.
    return {INT_MIN, INT_MAX};
}

int read_key(World& w, std::string_view key) {
    KeyRange range = key_range(key);
    return read_in_range(w.prefs(), w.log(), key, {range.lo, range.hi});
}

int saturating_add(int a, long long b) {
    // Beyond twice the int range the result saturates anyway; bounding b keeps the sum exact.
    constexpr long long kBound = 1LL << 33;
    if (b > kBound) b = kBound;
    if (b < -kBound) b = -kBound;
    long long s = static_cast<long long>(a) + b;
    if (s > INT_MAX) return INT_MAX;
    if (s < INT_MIN) return INT_MIN;
    return static_cast<int>(s);
}

int read_env(World& w) {
    PrefsStore& prefs = w.prefs();
    int env = prefs.get(keys::CurrentEnvIndex);
    // first_notice limits the log entry, since CheckLevelButtons comes through here on each menu
    // frame.
    if (!valid_env(env) && prefs.first_notice(keys::CurrentEnvIndex))
        w.log().write("stored CurrentEnvIndex " + std::to_string(env) +
                      " names no battlefield; no level can be chosen or unlocked");
    return env;
}

void add_to_key(World& w, std::string_view key, long long amount) {
    w.prefs().set(key, saturating_add(read_key(w, key), amount));
}

} // namespace outpost
