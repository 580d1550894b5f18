// The shipped gameplay scene as a fight: a player who aims and fires beats the level's
// soldiers and every wave; a player who stands still is shot down and the level fails.
#include <cmath>

#include "flow/LevelManager.h"
#include "flow/Wavespawner.h"
#include "kit_fixture.h"
#include "platform/prefs/prefs_store.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

class Battle : public KitTest {
protected:
    // Level 1 of the first environment with gun 10 bought and chosen.
    void start() {
        PrefsStore& prefs = world().prefs();
        prefs.set("ActiveLevel", 1);
        prefs.set("LockedGun10", 1);
        prefs.set("CurrentGunIndex", 10);
        GuiManager::FGunDamage = 60;
        GuiManager::FGunRange = 500;
        ASSERT_EQ(world().load_scene("Scene1"), "");
        player = world().find("FPS Player");
        character = player->get_component<PlayerCharacter>();
        look = character->look.get();
    }
    // Turns the view to the head of the nearest living soldier; false when none is left.
    bool aim() {
        glm::vec3 eye = character->viewCamera->position();
        SceneObject* best = nullptr;
        float best_d = 1e9f;
        std::vector<SoldierHealth*> all;
        world().find_components(all);
        for (SoldierHealth* s : all) {
            if (s->dead) continue;
            float d = glm::length(s->transform().position() - eye);
            if (d < best_d) best_d = d, best = &s->object();
        }
        if (!best) return false;
        glm::vec3 to = best->transform().position() + glm::vec3(0, 1.62f, 0) - eye;
        look->yawAngle = glm::degrees(std::atan2(to.x, to.z));
        // Held down against the recoil, as a player does.
        look->pitchAngle =
            glm::degrees(std::atan2(to.y, glm::length(glm::vec2(to.x, to.z)))) - look->recoilPitch;
        return true;
    }
    int screen() { return GuiManager::instance->currentpanel; }
};

TEST_F(Battle, APlayerWhoFightsBeatsTheLevel) {
    start();
    hold(Control::Fire, 1);
    for (int f = 0; f < 60 * 120 && screen() != 7; ++f) {
        aim();
        frames(1);
    }
    EXPECT_EQ(screen(), 7); // the completion screen, after the last wave
    const Wavespawner* waves = world().find_component<Wavespawner>();
    EXPECT_EQ(waves->nextWave, static_cast<int>(waves->waves.size()) - 1);
    EXPECT_GT(GuiManager::instance->PlayerHealth, 0);
    EXPECT_EQ(world().prefs().get("level1"), 1);
    EXPECT_GT(world().find_component<WeaponInventory>()->currentFirearm->shotsFired, 9);
}

TEST_F(Battle, APlayerWhoStandsStillIsShotDownAndTheLevelFails) {
    start();
    for (int f = 0; f < 60 * 100 && screen() != 8; ++f) frames(1);
    EXPECT_EQ(screen(), 8); // the failure screen
    EXPECT_EQ(GuiManager::instance->PlayerHealth, 0);
    EXPECT_TRUE(character->dead);
    EXPECT_GT(LevelManager::instance->levelTimeLeft, 0); // the clock had time left
}

} // namespace
