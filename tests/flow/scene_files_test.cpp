// The shipped scenes are data, but the road through them is only as good as their wiring:
// every screen present, every button reaching an operation that takes what it passes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "flow/GuiManager.h"
#include "flow/LevelManager.h"
#include "flow/Wavespawner.h"
#include "flow/playerspwan.h"
#include "flow_fixture.h"
#include "platform/engine/reflect/type_info.h"
#include "platform/input/input_state.h"
#include "platform/ui/button.h"
#include "platform/ui/rect.h"

using namespace outpost;
using namespace outpost::testing;
using ::testing::IsEmpty;

namespace {

// Checks shared by the menu and gameplay scenes. Both read the scene currently loaded, so a test
// loads one first. An ASSERT inside them leaves only the helper, and the calling test carries on
// with its own checks.
class SceneFiles : public FlowTest {
protected:
    // Follows each button's actions from target to component to operation by the names stored in
    // the scene, without clicking anything. A misspelt name therefore shows up here and not when a
    // player presses the button.
    void check_buttons() {
        std::vector<Button*> buttons;
        // The flag takes in inactive objects too; most screens are hidden at any moment, and their
        // buttons need checking as well.
        world().find_components(buttons, true);
        EXPECT_FALSE(buttons.empty());
        for (Button* b : buttons) {
            SCOPED_TRACE(b->object().path());
            EXPECT_NE(b->get_component<Rect>(), nullptr);
            if (!b->control.empty()) { // an on-screen control holds input, runs nothing
                Control c;
                EXPECT_TRUE(InputState::find(b->control, c)) << b->control;
                continue;
            }
            ASSERT_FALSE(b->actions.empty());
            for (const ButtonAction& a : b->actions) {
                ASSERT_TRUE(a.target);
                const TypeInfo* type = registry().find(a.component);
                ASSERT_NE(type, nullptr);
                bool has = false;
                // Needs a component of exactly the named type on the target, since the type
                // records are compared by identity.
                for (auto& c : a.target->components()) has |= c->type_info() == type;
                EXPECT_TRUE(has);
                const OpInfo* op = type->find_op(a.op);
                ASSERT_NE(op, nullptr) << a.op;
                // An operation takes one parameter or none, and an empty argument stands for none:
                // startLevel with "3" needs one parameter, while an action with no argument needs
                // an operation without parameters.
                EXPECT_EQ(op->params.size(), a.arg.empty() ? 0u : 1u) << a.op;
            }
        }
    }
    void check_screens() {
        // Screens are addressed by their index in this list, such as 2 for play, 8 for the failure
        // and 13 for the weak gun notice, so a slot removed or inserted shifts the ones after it.
        ASSERT_EQ(gui().uipanel.size(), 16u); // the settings pages are 14 and 15
        for (auto& s : gui().uipanel) {
            ASSERT_TRUE(s);
            // Each screen must sit directly under the canvas, not inside another screen that could
            // hide it.
            EXPECT_EQ(s->parent(), world().find("Canvas"));
            EXPECT_NE(s->get_component<Rect>(), nullptr) << s->path();
        }
    }
};

TEST_F(SceneFiles, TheMenuLoadsCleanAndIsFullyWired) {
    load_scene("MainMenu");
    frames(3);
    EXPECT_THAT(errors(take_log()), IsEmpty());
    check_screens();
    check_buttons();
    GuiManager& g = gui();
    EXPECT_EQ(g.Environment.size(), 2u);
    // The loop below indexes ten buttons in each list, so a wrong size has to end the test here.
    ASSERT_EQ(g.Level1Button.size(), 10u);
    ASSERT_EQ(g.Level2Button.size(), 10u);
    for (auto* list : {&g.Level1Button, &g.Level2Button})
        for (size_t i = 0; i < 10; ++i) {
            const Button* b = (*list)[i]->get_component<Button>();
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->actions[0].op, "startLevel");
            // Button i passes level i + 1, so the first passes "1" and the last "10".
            EXPECT_EQ(b->actions[0].arg, std::to_string(i + 1));
        }
    EXPECT_EQ(g.DisplayGuns.size(), 11u);
    EXPECT_EQ(g.GunsDescription.size(), 11u);
    for (bool set :
         {bool(g.GunsManager), bool(g.Buy), bool(g.Select), bool(g.totalCurrency),
          bool(g.GunPriceText), bool(g.GunDamgeValue), bool(g.GunForceValue), bool(g.GunRangeValue),
          bool(g.GunFireRate), bool(g.DamageButton), bool(g.ForceButton), bool(g.RangeButton),
          bool(g.firerateButton), bool(g.DamageText), bool(g.ForceText), bool(g.RangeText),
          bool(g.FireRateText), bool(g.GunUpgradeData), bool(g.NosufficentCoin)})
        EXPECT_TRUE(set);
    EXPECT_EQ(g.linesInFile.size(), 34u); // 33 lines and the empty one after the last line feed
    EXPECT_EQ(world().count_with_tag("MainCamera"), 1u);
}

TEST_F(SceneFiles, BothGameplayScenesLoadCleanAndAreFullyWired) {
    for (const char* scene : {"Scene1", "Scene2"}) {
        SCOPED_TRACE(scene);
        load_scene(scene);
        frames(3);
        EXPECT_THAT(errors(take_log()), IsEmpty());
        check_screens();
        check_buttons();
        EXPECT_TRUE(gui().Phealth && gui().GunAmmoText && gui().Minimap);
        auto* level = LevelManager::instance.get();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->EnemyPool.size(), 10u);
        EXPECT_GT(level->LevelTotalTime, 20.0f);
        auto* spawner = world().find_any("PlayerSpawner")->get_component<playerspwan>();
        ASSERT_NE(spawner, nullptr);
        EXPECT_EQ(spawner->spwanpoint.size(), 3u);
        // Each level's group holds its own wave spawner, switched on with the group.
        for (const Ref<SceneObject>& group : level->EnemyPool) {
            ASSERT_TRUE(group);
            SCOPED_TRACE(group->path());
            // No level is stored in this test, so the level reads as 0, which has no group, and
            // all ten stay off even after the frames above.
            EXPECT_FALSE(group->active_self());
            // The flag is needed because the group is inactive, and a search of active objects
            // alone would miss its spawner.
            auto* waves = group->get_component_in_children<Wavespawner>(true);
            ASSERT_NE(waves, nullptr);
            EXPECT_GE(waves->Wavespwanpoint.size(), 3u);
            EXPECT_GE(waves->waves.size(), 2u);
            EXPECT_GE(waves->timeBetweenwaves, 1.0f);
            for (const Wave& w : waves->waves) {
                ASSERT_TRUE(w.Enemy);
                // Reads the tag of the first object in the enemy's stored data, so nothing has to
                // be spawned. Enemies are counted by this tag.
                EXPECT_EQ(w.Enemy->data->objects[0].tag, "Enemy");
                EXPECT_GT(w.rate, 0.0f);
            }
        }
        EXPECT_NE(world().find("FPS Player"), nullptr);
        // The player is looked up by tag elsewhere, so a second object with it would make that
        // lookup ambiguous.
        EXPECT_EQ(world().count_with_tag("Player"), 1u);
        EXPECT_EQ(world().count_with_tag("gun"), 1u);
    }
}

} // namespace
