// The game's side of what the kits may reach (kits/game_link.h).
#include "kits/game_link.h"

#include "feedback/MiniMapMath.h"
#include "feedback/canvasactive.h"
#include "flow/GuiManager.h"
#include "flow/ProgressKeys.h"
#include "platform/engine/scene_object.h"

namespace outpost::game_link {

// With no GuiManager present the value is dropped, not kept for later.
void publish_player_health(float hit_points) {
    if (GuiManager* gui = GuiManager::instance.get()) gui->PlayerHealth = hit_points;
}

// No GuiManager counts as not alive, so callers need no check of their own.
bool player_alive() {
    GuiManager* gui = GuiManager::instance.get();
    return gui && gui->PlayerHealth > 0;
}

Text* ammo_text() {
    GuiManager* gui = GuiManager::instance.get();
    return gui ? gui->GunAmmoText.get() : nullptr;
}

// These are static members, so the figures can be read even when no GuiManager instance exists.
ShopGun shop_gun() {
    return {GuiManager::FGunDamage, GuiManager::FGunForce, GuiManager::FGunRange};
}

int chosen_gun(World& world) {
    return read_key(world, keys::CurrentGunIndex);
}

// valid_gun has to come first, since gun_key requires a valid number. Slot 0 gets no exception
// here: its key must hold 1 as well.
bool gun_owned(World& world, int slot) {
    return valid_gun(slot) && read_key(world, gun_key(GunKey::LockedGun, slot)) == 1;
}

// Raises one flag and leaves the other untouched; an object without the marker component is
// ignored.
void flag_soldier_hit(SceneObject& top, bool head) {
    canvasactive* marker = top.get_component<canvasactive>();
    if (!marker) return;
    if (head)
        marker->Headshot = true;
    else
        marker->Bodyshot = true;
}

glm::vec2 minimap_position(glm::vec3 view_point, const Rect& map) {
    glm::vec3 at = MiniMapMath::CalculateMiniMapPosition(view_point, map);
    return {at.x, at.y};
}

} // namespace outpost::game_link
