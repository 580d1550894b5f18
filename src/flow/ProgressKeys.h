#pragma once
#include <string>
#include <string_view>

namespace outpost {

class PrefsStore;
class World;

// The progress store's keys the game flow reads and writes.
namespace keys {
inline constexpr std::string_view TotalCurrency = "TotalCurrency";
inline constexpr std::string_view CurrentEnvIndex = "CurrentEnvIndex";
inline constexpr std::string_view CurrentGunIndex = "CurrentGunIndex";
inline constexpr std::string_view ActiveLevel = "ActiveLevel";
inline constexpr std::string_view level1 = "level1";
inline constexpr std::string_view level2 = "level2";
} // namespace keys

inline constexpr int kGunCount = 11;

// The per-gun key families, in the order the start-up pass creates them.
enum class GunKey : int {
    LockedGun,
    DamageValue,
    RangeValue,
    ForceValue,
    FirerateValue,
    UpgradeDamageValue,
    UpgradeRangeValue,
    UpgradeForceValue,
    UpgradeFirerateValue,
    Count
};

inline constexpr int kGunKeyCount = static_cast<int>(GunKey::Count);

// Whether a stored gun number names one of the shop's guns.
inline bool valid_gun(int gun) {
    return gun >= 0 && gun < kGunCount;
}

// Prefix + gun number in decimal ("LockedGun10"). The strings are built once, so the shop
// can read them every frame without allocating. `gun` must satisfy valid_gun.
const std::string& gun_key(GunKey family, int gun);

// Writes the first value of every per-gun key that is absent, all in one write; present keys
// keep theirs.
void init_gun_keys(PrefsStore& prefs);

// The values the game itself ever stores under a key, both ends included.
struct KeyRange {
    int lo;
    int hi;
};
// The whole 32-bit range for a key the game does not know.
KeyRange key_range(std::string_view key);

// A stored value as the game uses it: held to key_range(key) (read_in_range). A store edited by
// hand or by an older build may hold anything, and a negative level counter or price must not lock
// every level or turn an upgrade into a payment. The store keeps what it holds; the first
// such read of a key is logged.
int read_key(World& w, std::string_view key);

// a + b held to the range of a stored value, since signed overflow must never happen.
int saturating_add(int a, long long b);

// Adds to a stored value as read_key sees it, saturating at the ends of its range.
void add_to_key(World& w, std::string_view key, long long amount);

// The stored battlefield as it is, with no nearest value: the flow's rule for it is that any
// other value than 0 or 1 chooses no battlefield (no level screen, no scene, no unlock and
// no pay), which a clamp would turn into battlefield 1. Such a value is logged once.
int read_env(World& w);
inline bool valid_env(int env) {
    return env == 0 || env == 1;
}

} // namespace outpost
