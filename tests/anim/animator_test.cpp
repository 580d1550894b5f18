/*
 * Tests the animator's bool parameters and the state changes they drive. load_animator() builds
 * one object from JSON, the test sets parameters, and frames() gives the animator its chances to
 * move. Wrong names are checked through the log.
 */
#include "platform/anim/animator.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

class Animators : public WorldTest {
protected:
    // `fields` is pasted in after the type and a comma, so it must hold at least one member and
    // start without a comma of its own.
    Animator& load_animator(const std::string& fields) {
        load(R"({"objects": [{"name": "Model", "components": [{"type": "Animator", )" + fields +
             "}]}]}");
        return *world().find("Model")->get_component<Animator>();
    }
};

const char* kParams =
    R"("parameters": [{"name": "Idle", "value": true}, {"name": "Walk"}, {"name": "Run"},
                                        {"name": "Attacking"}])";

TEST_F(Animators, KeepBoolParameters) {
    Animator& a = load_animator(kParams);
    EXPECT_TRUE(a.get_bool("Idle"));
    EXPECT_FALSE(a.get_bool("Run"));
    a.set_bool("Idle", false);
    a.set_bool("Run", true);
    EXPECT_FALSE(a.get_bool("Idle"));
    EXPECT_TRUE(a.get_bool("Run"));
    EXPECT_TRUE(a.state.empty()); // no states: parameters only
    take_log();
    // Two writes and a read of an unknown name give one error line, and the read answers false.
    a.set_bool("Jump", true);
    a.set_bool("Jump", false);
    EXPECT_FALSE(a.get_bool("Jump"));
    EXPECT_EQ(take_log(),
              (std::vector<std::string>{"error: Animator on 'Model': no parameter called 'Jump'"}));
}

TEST_F(Animators, TakeTheFirstTransitionThatHoldsOnceAFrame) {
    Animator& a =
        load_animator(std::string(kParams) + R"(, "states": ["idle", "walk", "run", "shoot"],
      "transitions": [{"when": "Attacking", "to": "shoot"},
                      {"from": "idle", "when": "Walk", "to": "walk"},
                      {"from": "walk", "when": "Run", "to": "run"},
                      {"from": "shoot", "when": "Attacking", "is": false, "to": "idle"}])");
    EXPECT_EQ(a.state, "idle");
    a.set_bool("Walk", true);
    a.set_bool("Run", true);
    // Walk and Run both hold already, yet a frame takes one transition, so run is reached through
    // walk a frame later.
    frames(1);
    EXPECT_EQ(a.state, "walk");
    frames(1);
    EXPECT_EQ(a.state, "run");
    // 30 frames of 1/60 s are 0.5 s, counted from entering run.
    frames(30);
    EXPECT_NEAR(a.state_time, 0.5f, 1e-3f);
    // The transition to shoot has no "from", so it is open from run as well.
    a.set_bool("Attacking", true);
    frames(1);
    EXPECT_EQ(a.state, "shoot");
    // At time scale 0 frames pass but no transition is taken, even though its condition holds.
    world().set_time_scale(0);
    a.set_bool("Attacking", false);
    frames(5);
    EXPECT_EQ(a.state, "shoot");
    world().set_time_scale(1);
    frames(1);
    EXPECT_EQ(a.state, "idle");
}

TEST_F(Animators, TransitionsNamingUnknownStatesOrParametersAreReported) {
    take_log();
    Animator& a = load_animator(std::string(kParams) + R"(, "states": ["idle"],
      "transitions": [{"from": "idle", "when": "Fly", "to": "air"}])");
    // Both names are reported by the load itself, before the test steps a frame; the transition
    // then does nothing.
    EXPECT_EQ(take_log(),
              (std::vector<std::string>{"error: Animator on 'Model': no state called 'air'",
                                        "error: Animator on 'Model': no parameter called 'Fly'"}));
    frames(3);
    EXPECT_EQ(a.state, "idle");
}

} // namespace
