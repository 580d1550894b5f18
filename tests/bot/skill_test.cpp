// The bot's skill in a small fight: a soldier who neither moves nor shoots steps into the
// view of a player who stands still, and the bot at each skill turns to him and fires.
// Lower skills react later and hit less; each is the same again for the same seed.
#include <vector>

#include "bot/FightPilot.h"
#include "bot/Screen.h"
#include "kits/kit_fixture.h"
#include "platform/world_setup.h"

namespace outpost::testing {
namespace {

struct Fight {
    double reaction = -1; // seconds from the soldier showing to the first shot
    int shots = 0;
    int hits = 0;
    std::vector<int> hit_at; // frame of each hit
    float accuracy() const { return shots ? static_cast<float>(hits) / shots : 0; }
};

class Skill : public KitTest {
protected:
    ~Skill() override { world().input().clear(); }

    // Four seconds of a rifle against a soldier 14 m ahead and a little to the side, who shows a
    // second after the start; `moving`: he runs to and fro across the view.
    Fight fight(bot::BotSkill skill, uint64_t seed, bool moving = false) {
        // A world of its own, as each run of the game has: game time starts at 0 again.
        world_->log().remove_sink(&log_);
        world_ = make_world();
        world_->log().add_sink(&log_);
        shop_gun_zero();
        load(R"({"settings": {"navigation": {"cell_size": 0.3}}, "objects": [
          {"prefab": "FPSPlayer", "name": "FPS Player", "position": [0, 0, 0]},
          {"name": "Canvas", "components": [{"type": "GuiManager", "GunAmmoText": "ammo"}],
           "children": [{"name": "Hud", "children": [
             {"name": "AmmoText", "id": "ammo", "components": [{"type": "Text"}]}]}]},
          {"name": "Floor", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "size": [60, 1, 60], "navigation": "Walkable"}]},
          )" +
             soldier_at("Soldier", {3, 0, 14}, R"({"SoldierHealth": {"health": 1000000}})") + "]}");
        SceneObject* soldier = world().find("Soldier");
        soldier->get_component<SoldierBrain>()->set_enabled(false);
        soldier->set_active(false);
        frames(1);
        player = world().find("FPS Player");
        inventory = player->get_component<PlayerCharacter>()->inventory.get();
        // A rifle, on which bursts tell.
        Firearm& rifle = *inventory->currentFirearm.get();
        rifle.automatic = true;
        rifle.fireRate = 8;
        rifle.magazineSize = rifle.magazine = 30;
        bot::FightPilot pilot(seed, skill);
        bot::ScreenReader screen;
        Fight f;
        int fired = 0;
        for (int i = 0; i < 300; ++i) {
            double t = i / 60.0;
            if (i == 60) soldier->set_active(true);
            if (moving && i >= 60)
                soldier->transform().set_position({3 + 3 * std::sin(1.2 * t), 0, 14});
            screen.refresh(world());
            pilot.tick(world(), screen);
            frames(1);
            Firearm& g = *inventory->currentFirearm.get();
            if (g.shotsFired == fired) continue;
            fired = g.shotsFired;
            ++f.shots;
            if (f.reaction < 0) f.reaction = t - 1.0;
            SceneObject* hit = g.lastHitObject.get();
            if (hit && hit->transform().is_child_of(soldier->transform())) {
                ++f.hits;
                f.hit_at.push_back(i);
            }
        }
        pilot.release(world());
        return f;
    }
};

TEST_F(Skill, LowerSkillsReactLaterAndHitLessAStandingOrARunningFoe) {
    // Three seeds' fights together, with the mean reaction.
    auto fights = [&](bot::BotSkill skill, bool moving) {
        Fight all;
        all.reaction = 0;
        for (uint64_t seed : {1, 2, 3}) {
            Fight f = fight(skill, seed, moving);
            all.reaction += f.reaction / 3;
            all.shots += f.shots;
            all.hits += f.hits;
        }
        return all;
    };
    for (bool moving : {false, true}) {
        SCOPED_TRACE(moving ? "running foe" : "standing foe");
        Fight expert = fights(bot::BotSkill::expert, moving);
        Fight average = fights(bot::BotSkill::average, moving);
        Fight novice = fights(bot::BotSkill::novice, moving);
        ASSERT_GT(expert.shots, 10);
        ASSERT_GT(average.shots, 10);
        ASSERT_GT(novice.shots, 10);
        EXPECT_LT(expert.reaction, 0.45);
        EXPECT_GT(average.reaction, expert.reaction + 0.25);
        EXPECT_GT(novice.reaction, average.reaction + 0.15);
        EXPECT_GT(expert.accuracy(), 0.85f);
        EXPECT_LT(average.accuracy(), expert.accuracy() - 0.08f);
        EXPECT_LT(novice.accuracy(), average.accuracy());
    }
}

TEST_F(Skill, APersonsSlipsAreTheSameForTheSameSeed) {
    Fight a = fight(bot::BotSkill::novice, 5, true);
    Fight b = fight(bot::BotSkill::novice, 5, true);
    EXPECT_EQ(a.shots, b.shots);
    EXPECT_EQ(a.hit_at, b.hit_at);
    EXPECT_EQ(a.reaction, b.reaction);
}

} // namespace
} // namespace outpost::testing
