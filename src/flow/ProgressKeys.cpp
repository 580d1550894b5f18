#include "flow/ProgressKeys.h"

#include <array>
#include <climits>

#include "platform/prefs/prefs_store.h"

namespace outpost {

namespace {

constexpr std::array<std::string_view, kGunKeyCount> kPrefixes = {
    "LockedGun",         "DamageValue",       "RangeValue",
    "ForceValue",        "FirerateValue",     "UpgradeDamageValue",
    "UpgradeRangeValue", "UpgradeForceValue", "UpgradeFirerateValue",
};
constexpr std::array<int, kGunKeyCount> kFirstValues = {0, 250, 250, 250, 250, 0, 0, 0, 0};

using KeyTable = std::array<std::array<std::string, kGunCount>, kGunKeyCount>;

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
    for (int g = 0; g < kGunCount; ++g)
        for (int k = 0; k < kGunKeyCount; ++k) {
            const std::string& key = gun_key(static_cast<GunKey>(k), g);
            if (!prefs.has(key)) prefs.set(key, kFirstValues[static_cast<size_t>(k)]);
        }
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

void add_to_key(PrefsStore& prefs, std::string_view key, long long amount) {
    prefs.set(key, saturating_add(prefs.get(key), amount));
}

} // namespace outpost
