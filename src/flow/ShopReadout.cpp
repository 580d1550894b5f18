/*
 * Turns stored progress and the stat lines held by GuiManager into the shop's texts. on_frame
 * first finds the text objects under each bar, then for each stat picks a table line and an
 * upgrade counter through kStats and lets read_stat combine them. Without a GuiManager or a valid
 * stored gun number it leaves the texts as they are.
 */
#include "flow/ShopReadout.h"

#include <cstdio>

#include "flow/GuiManager.h"
#include "flow/GunUpgradeTable.h"
#include "flow/ProgressKeys.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_writes.h"

namespace outpost {

namespace {

struct Stat {
    GunStat line;
    GunKey counter;
};
// In the order of `Values`; the fire rate has no line of the table.
constexpr Stat kStats[] = {{GunStat::Damage, GunKey::UpgradeDamageValue},
                           {GunStat::Range, GunKey::UpgradeRangeValue},
                           {GunStat::Force, GunKey::UpgradeForceValue}};

} // namespace

void ShopReadout::on_frame() {
    // The children are looked up again only when the number of bars changes. An unset bar still
    // gets an empty entry, so figures_ and Values share their indices.
    if (figures_.size() != Values.size()) {
        figures_.clear();
        for (const Ref<SceneObject>& v : Values) {
            SceneObject* o = v.get();
            figures_.push_back(o ? Figures{child_named(*o, "Value"), child_named(*o, "Gain")}
                                 : Figures{});
        }
    }
    const GuiManager* gui = GuiManager::instance.get();
    int g = read_key(world(), keys::CurrentGunIndex);
    if (!gui || !valid_gun(g)) return;
    char gain[16];
    for (size_t i = 0; i < figures_.size() && i < std::size(kStats); ++i) {
        // A negative line number becomes a huge size_t here, so the one bound test below rejects
        // it too.
        size_t line = static_cast<size_t>(gun_table_line(kStats[i].line, g));
        if (line >= gui->linesInFile.size()) continue;
        int bought = read_key(world(), gun_key(kStats[i].counter, g));
        StatEntry now = read_stat(gui->linesInFile[line], bought);
        if (!now.ok) continue;
        write_number(figures_[i].value, now.value);
        // Widened so that the largest int does not overflow. With 5 entries, bought 3 gives 4 < 5
        // and shows a gain; bought 4 gives 5 < 5 and shows "Max".
        if (static_cast<long long>(bought) + 1 < now.count) {
            StatEntry next = read_stat(gui->linesInFile[line], bought + 1);
            std::snprintf(gain, sizeof gain, "+%d", next.value - now.value);
            write_text(figures_[i].gain, gain);
        } else {
            write_text(figures_[i].gain, "Max");
        }
    }
    if (figures_.size() > std::size(kStats)) {
        const Figures& rate = figures_[std::size(kStats)];
        std::snprintf(gain, sizeof gain, "Lv %d",
                      read_key(world(), gun_key(GunKey::UpgradeFirerateValue, g)));
        write_text(rate.value, gain);
        write_text(rate.gain, "+1");
    }
    // Gun 0 counts as owned whatever its key holds.
    bool owned = g == 0 || read_key(world(), gun_key(GunKey::LockedGun, g)) > 0;
    write_text(State, owned ? "Owned" : "Not owned yet");
}

void ShopReadout::describe(Describe<ShopReadout>& d) {
    d.field("Values", &ShopReadout::Values).field("State", &ShopReadout::State);
}

} // namespace outpost
