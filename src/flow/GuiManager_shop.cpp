// The gun shop of GuiManager: stepping through guns, buying, upgrading, and the weapon
// values the gameplay scene takes from the gun last shown.
#include "ads/AdRequest.h"
#include "flow/GuiManager.h"
#include "flow/GunUpgradeTable.h"
#include "flow/ProgressKeys.h"
#include "flow/SetActive.h"
#include "platform/engine/world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace outpost {

namespace {

void set_usable(const Ref<Button>& b, bool on) {
    if (Button* p = b.get()) p->usable = on;
}

// An unset or vanished Text is skipped, so a scene that omits a label does not stop the shop.
void set_text(const Ref<Text>& t, int value) {
    if (Text* p = t.get()) p->text = std::to_string(value);
}

void set_fill(const Ref<Image>& i, float value) {
    if (Image* p = i.get()) p->set_fill(value);
}

// The gun the store names, held to the shop's guns.
int chosen_gun(World& w) {
    // read_key clamps the stored number to 0 to 10, so callers may pass it straight to gun_key,
    // which does no bounds check. A stored 15 reads as 10.
    return read_key(w, keys::CurrentGunIndex);
}

// Which table line a counter family selects in, or -1 for the fire rate, which has none.
int stat_line_of(GunKey counter, int gun) {
    switch (counter) {
    case GunKey::UpgradeDamageValue:
        return gun_table_line(GunStat::Damage, gun);
    case GunKey::UpgradeForceValue:
        return gun_table_line(GunStat::Force, gun);
    case GunKey::UpgradeRangeValue:
        return gun_table_line(GunStat::Range, gun);
    default:
        return -1;
    }
}

} // namespace

// Moves by a step relative to CurrentGun, not to an absolute index, and stops at both ends instead
// of wrapping: from gun 10 a step of 1 stays at 10, and from gun 2 a step of -5 gives 0. The sum
// is made in long long so that a huge step cannot overflow before it is clamped.
void GuiManager::GunSelect(int GunIndex) {
    // The old entries must be hidden before CurrentGun changes, or the index needed to find them
    // is lost. At an end of the list the same entries are hidden and then shown again.
    set_active_at(DisplayGuns, CurrentGun, false);
    set_active_at(GunsDescription, CurrentGun, false);
    long long next = static_cast<long long>(CurrentGun) + GunIndex;
    CurrentGun = next < 0 ? 0 : next > kGunCount - 1 ? kGunCount - 1 : static_cast<int>(next);
    set_active_at(DisplayGuns, CurrentGun, true);
    set_active_at(GunsDescription, CurrentGun, true);
    if (static_cast<size_t>(CurrentGun) < GunPrice.size())
        set_text(GunPriceText, GunPrice[static_cast<size_t>(CurrentGun)]);
    // Stored for a locked gun too, because buying, upgrading and the button states read this key
    // and not CurrentGun.
    world().prefs().set(keys::CurrentGunIndex, CurrentGun);
}

void GuiManager::GunPurchase() {
    int g = chosen_gun(world());
    // A gun with no entry in GunPrice cannot be bought.
    if (static_cast<size_t>(g) >= GunPrice.size()) return;
    int price = GunPrice[static_cast<size_t>(g)];
    int coins = read_key(world(), keys::TotalCurrency);
    if (coins < price) return;
    // The unlock flag and the payment go to the store in one set_all call. The price is widened
    // before it is negated, so no int value overflows: 900 coins less a price of 500 stores 400.
    const PrefsWrite purchase[] = {
        {gun_key(GunKey::LockedGun, g), 1},
        {keys::TotalCurrency, saturating_add(coins, -static_cast<long long>(price))},
    };
    world().prefs().set_all(purchase);
    request_interstitial(InterstitialAdnetwork::VantorVideoOrPelicoInterstitial);
}

void GuiManager::EquipGun() {
    setuipanel(1);
}

// An upgrade is allowed while a later entry exists in the gun's list. With three entries, 0 or 1
// bought passes and 2 bought fails, since entry 2 is already in use. A missing line or an
// unreadable list refuses the upgrade.
bool GuiManager::stat_upgradable(GunKey counter, int gun) const {
    int line = stat_line_of(counter, gun);
    // The fire rate has no list and so no upper limit here.
    if (line < 0) return true;
    if (static_cast<size_t>(line) >= linesInFile.size()) return false;
    int bought = read_key(world(), gun_key(counter, gun));
    StatEntry e = read_stat(linesInFile[static_cast<size_t>(line)], bought);
    // The last entry of a list is as far as the table goes.
    return e.ok && bought < e.count - 1;
}

// The shared path of the four upgrade buttons. With 600 coins and a price of 250 it stores 350
// coins, a next price of 500 and a counter one higher.
void GuiManager::upgrade(GunKey price, GunKey counter, bool notice_when_short) {
    int g = chosen_gun(world());
    // Tested before the coins, so a stat at its last entry neither costs anything nor raises the
    // notice.
    if (!stat_upgradable(counter, g)) return;
    const std::string& price_key = gun_key(price, g);
    const std::string& counter_key = gun_key(counter, g);
    int cost = read_key(world(), price_key);
    int coins = read_key(world(), keys::TotalCurrency);
    if (coins < cost) {
        if (notice_when_short) set_active(NosufficentCoin, true);
        return;
    }
    // All three new values are worked out before set_all runs, so each is based on the store as it
    // was before the payment.
    const PrefsWrite bought[] = {
        {keys::TotalCurrency, saturating_add(coins, -static_cast<long long>(cost))},
        {price_key, saturating_add(cost, 250)},
        {counter_key, saturating_add(read_key(world(), counter_key), 1)},
    };
    world().prefs().set_all(bought);
}

void GuiManager::DamgeUpgrade() {
    upgrade(GunKey::DamageValue, GunKey::UpgradeDamageValue, true);
}
void GuiManager::RangeUpgrade() {
    upgrade(GunKey::RangeValue, GunKey::UpgradeRangeValue, true);
}
void GuiManager::ForceUpgrade() {
    upgrade(GunKey::ForceValue, GunKey::UpgradeForceValue, true);
}
// Passes false, so a shortage of coins ends this upgrade without opening the notice.
void GuiManager::FireUpgrade() {
    upgrade(GunKey::FirerateValue, GunKey::UpgradeFirerateValue, false);
}

void GuiManager::nosufficientcoinexit() {
    set_active(NosufficentCoin, false);
}

// Shows what the next upgrade of each stat costs, not the stat itself: these are the same keys
// that upgrade() charges from and raises by 250.
void GuiManager::UpgradeValuesUpgrade() {
    int g = chosen_gun(world());
    set_text(DamageText, read_key(world(), gun_key(GunKey::DamageValue, g)));
    set_text(ForceText, read_key(world(), gun_key(GunKey::ForceValue, g)));
    set_text(RangeText, read_key(world(), gun_key(GunKey::RangeValue, g)));
    set_text(FireRateText, read_key(world(), gun_key(GunKey::FirerateValue, g)));
}

// Sets the buttons for the stored gun. LockedGun holds 1 once the gun is bought and 0 before, and
// gun 0 counts as owned whatever its key holds.
void GuiManager::GunUnlocker() {
    int g = chosen_gun(world());
    bool locked = g != 0 && read_key(world(), gun_key(GunKey::LockedGun, g)) == 0;
    set_active(Buy, locked);
    set_active(Select, !locked);
    set_usable(DamageButton, !locked && stat_upgradable(GunKey::UpgradeDamageValue, g));
    set_usable(ForceButton, !locked && stat_upgradable(GunKey::UpgradeForceValue, g));
    set_usable(RangeButton, !locked && stat_upgradable(GunKey::UpgradeRangeValue, g));
    // With no table limit on the fire rate, ownership alone decides.
    set_usable(firerateButton, !locked);
}

void GuiManager::GunDataUpgrade() {
    int g = chosen_gun(world());
    // A line the table lacks, or one that is not all integers, leaves its stat as it was.
    auto entry = [&](GunKey counter, StatEntry& out) {
        // A counter without a line would give -1, which becomes a huge size_t and fails the bounds
        // check below.
        size_t line = static_cast<size_t>(stat_line_of(counter, g));
        if (line >= linesInFile.size()) return false;
        out = read_stat(linesInFile[line], read_key(world(), gun_key(counter, g)));
        return out.ok;
    };
    StatEntry e;
    if (entry(GunKey::UpgradeDamageValue, e)) {
        Damage = static_cast<float>(e.value);
        FGunDamage = e.value;
    }
    if (entry(GunKey::UpgradeForceValue, e)) {
        Force = static_cast<float>(e.value);
        FGunForce = e.value;
    }
    if (entry(GunKey::UpgradeRangeValue, e)) {
        Range = static_cast<float>(e.value);
        FGunRange = static_cast<float>(e.value);
    }
    // The divisors are the stat values that fill each bar: damage 50 and force 600 both give 0.5.
    // A stat whose list could not be read is drawn from its earlier value, and firerate is passed
    // on unscaled.
    set_fill(GunDamgeValue, Damage / 100.0f);
    set_fill(GunForceValue, Force / 1200.0f);
    set_fill(GunRangeValue, Range / 2000.0f);
    set_fill(GunFireRate, firerate);
}

} // namespace outpost
