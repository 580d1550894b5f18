#include "flow/HudReadout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "flow/GuiManager.h"
#include "flow/LevelManager.h"
#include "flow/Wavespawner.h"
#include "kits/fps/Firearm.h"
#include "kits/fps/WeaponInventory.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_writes.h"

namespace outpost {

namespace {

// A figure as the HUD shows it, rounded up: 0 for what is not a number or below 0, held to
// `most` (what a scene or the console may set is any float).
long long shown_whole(float v, float most) {
    if (!(v > 0)) return 0;
    return static_cast<long long>(std::ceil(std::min(v, most)));
}

} // namespace

Wavespawner* HudReadout::spawner() {
    // The level manager switches on one level's group, and with it that level's spawner.
    if (Wavespawner* s = spawner_.get(); s && s->is_active_and_enabled()) return s;
    // a level without one is not searched for it every frame
    if (search_wait_ > 0) {
        --search_wait_;
        return nullptr;
    }
    search_wait_ = 30;
    found_.clear();
    world().find_components(found_);
    spawner_ = nullptr;
    for (Wavespawner* s : found_)
        if (s->is_active_and_enabled()) {
            spawner_ = s;
            return s;
        }
    return nullptr;
}

Firearm* HudReadout::gun() {
    if (!player_) player_ = world().find_with_tag("Player");
    SceneObject* p = player_.get();
    const WeaponInventory* inv = p ? p->get_component_in_children<WeaponInventory>() : nullptr;
    return inv ? inv->currentFirearm.get() : nullptr;
}

void HudReadout::on_frame() {
    if (const LevelManager* level = LevelManager::instance.get()) {
        int s = static_cast<int>(shown_whole(level->levelTimeLeft, 359999.0f));
        if (s != shown_seconds_) {
            char clock[16];
            std::snprintf(clock, sizeof clock, "%d:%02d", s / 60, s % 60);
            write_text(Clock, clock);
            shown_seconds_ = s;
        }
    }
    if (const Wavespawner* w = spawner(); w && !w->waves.empty()) {
        char line[48];
        // the wave under way, held to the list (a scene may set any number)
        long long n = static_cast<long long>(w->waves.size());
        long long k = std::clamp(static_cast<long long>(w->nextWave) + 1, 1LL, n);
        std::snprintf(line, sizeof line, "Wave %lld of %lld", k, n);
        write_text(Wave, line);
    }
    if (const GuiManager* gui = GuiManager::instance.get())
        write_number(HealthValue, shown_whole(gui->PlayerHealth, 1e9f));
    const Firearm* f = gun();
    bool low =
        f && !f->reloading && f->reserve > 0 && f->magazine <= std::max(1, f->magazineSize / 4);
    show(ReloadPrompt, low);
}

void HudReadout::describe(Describe<HudReadout>& d) {
    d.field("Clock", &HudReadout::Clock)
        .field("Wave", &HudReadout::Wave)
        .field("HealthValue", &HudReadout::HealthValue)
        .field("ReloadPrompt", &HudReadout::ReloadPrompt);
}

} // namespace outpost
