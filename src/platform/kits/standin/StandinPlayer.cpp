/*
 * Writes health and ammunition to the HUD controller each frame; damage taken in between shows at
 * the next on_frame.
 */
#include "platform/kits/standin/StandinPlayer.h"

#include <string>

#include "flow/GuiManager.h"
#include "platform/engine/reflect/describe.h"
#include "platform/ui/text.h"

namespace outpost {

void StandinPlayer::on_frame() {
    GuiManager* gui = GuiManager::instance.get();
    if (!gui) return;
    // First thing in the frame, as the HUD and the level clock expect.
    gui->PlayerHealth = health;
    if (Text* t = gui->GunAmmoText.get()) {
        // Assigned before the rest is appended, which replaces last frame's text; the default
        // values read "30 / 120".
        t->text = std::to_string(magazine);
        t->text += " / ";
        t->text += std::to_string(reserve);
    }
}

void StandinPlayer::TakeDamage(float amount) {
    health -= amount;
    // With 5 left, a hit of 8 gives -3, held at 0.
    if (health < 0) health = 0;
}

void StandinPlayer::describe(Describe<StandinPlayer>& d) {
    d.field("health", &StandinPlayer::health)
        .field("magazine", &StandinPlayer::magazine)
        .field("reserve", &StandinPlayer::reserve)
        .op("TakeDamage", &StandinPlayer::TakeDamage);
}

} // namespace outpost
