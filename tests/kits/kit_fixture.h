#pragma once
// A small arena for the kits: a floor with a ledge, the shipped player rig and soldier
// prefabs, and a HUD controller that takes the player's hit points and rounds.
#include <string>

#include <gtest/gtest.h>

#include "flow/GuiManager.h"
#include "platform/engine/world.h"
#include "kits/fps/Firearm.h"
#include "kits/fps/LookController.h"
#include "kits/fps/PlayerCharacter.h"
#include "kits/fps/PlayerMotor.h"
#include "kits/fps/WeaponInventory.h"
#include "kits/soldier/SoldierBrain.h"
#include "kits/soldier/SoldierHealth.h"
#include "support/world_fixture.h"

namespace outpost::testing {

inline std::string vec(glm::vec3 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           "]";
}

// A pre-placed soldier of the shipped prefab; `fields` overrides its root's components.
inline std::string soldier_at(const std::string& name, glm::vec3 at,
                              const std::string& fields = "") {
    return R"({"prefab": "Soldier", "name": ")" + name + R"(", "position": )" + vec(at) +
           (fields.empty() ? "" : R"(, "fields": )" + fields) + "}";
}

class KitTest : public WorldTest {
protected:
    KitTest() { shop_gun_zero(); }

    // The shop's values of gun 0 before any upgrade, as the road through the shop leaves
    // them (and as the weapon set-up gives them to the chosen gun, gun 0 on a new store).
    // A new world starts them over, so a test that makes one sets them again.
    static void shop_gun_zero() {
        GuiManager::FGunDamage = 20;
        GuiManager::FGunForce = 200;
        GuiManager::FGunRange = 300;
    }

    // The arena with the player standing at `at`, facing +z, and `more` objects. The floor
    // spans x and z from -20 to 20 at height 0; a block 3 high stands over x -13..-7,
    // z -3..3.
    void arena(glm::vec3 at = {0, 0, 0}, const std::string& more = "") {
        load(R"({"settings": {"navigation": {"cell_size": 0.3}}, "objects": [
          {"prefab": "FPSPlayer", "name": "FPS Player", "position": )" +
             vec(at) + R"(},
          {"name": "Canvas", "components": [{"type": "GuiManager", "GunAmmoText": "ammo"}],
           "children": [{"name": "Ammo", "id": "ammo", "components": [{"type": "Text"}]}]},
          {"name": "Floor", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "size": [40, 1, 40], "navigation": "Walkable"}]},
          {"name": "Block", "position": [-10, 1.5, 0], "components": [
            {"type": "BoxCollider", "size": [6, 3, 6], "navigation": "Obstacle"}]})" +
             (more.empty() ? "" : ",\n" + more) + "]}");
        player = world().find("FPS Player");
        character = player->get_component<PlayerCharacter>();
        motor = player->get_component<PlayerMotor>();
        inventory = character->inventory.get();
        look = character->look.get();
    }

    void hold(Control c, float x, float y = 0) { world().input().set(c, x, y); }
    void release(Control c) { world().input().set(c, 0, 0); }
    // One frame with the control down, then one with it let go.
    void tap(Control c) {
        hold(c, 1);
        frames(1);
        release(c);
        frames(1);
    }
    Firearm& gun() { return *inventory->currentFirearm.get(); }
    glm::vec3 pos() { return player->transform().position(); }
    float now() { return world().time().time(); }

    SceneObject* player = nullptr;
    PlayerCharacter* character = nullptr;
    PlayerMotor* motor = nullptr;
    WeaponInventory* inventory = nullptr;
    LookController* look = nullptr;
};

} // namespace outpost::testing
