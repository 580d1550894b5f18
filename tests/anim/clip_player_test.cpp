/*
 * Tests how clips play, fade and share weight across layers. SetUp() loads one player with four
 * clips, and the tests advance it by frames of 1/60 s and read back times and weights. A clip's
 * own weight follows the fades inside its layer, while blend_weight() gives its share of what the
 * layers above leave.
 */
#include "platform/anim/clip_player.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// A soldier's clips: movement on layer -1 looping, a shot on layer 0 played once.
class Clips : public WorldTest {
protected:
    void SetUp() override {
        load(
            R"({"objects": [{"name": "Model", "components": [{"type": "ClipPlayer", "wrap_mode": "Loop", "clips": [
          {"name": "idle", "length": 2, "layer": -1},
          {"name": "walk", "length": 1, "layer": -1, "speed": 2},
          {"name": "run", "length": 0.8, "layer": -1},
          {"name": "shoot", "length": 0.5, "wrap": "Once", "layer": 0}]}]}]})");
        p = world().find("Model")->get_component<ClipPlayer>();
    }
    float w(const char* n) { return p->clip(n)->weight; }
    ClipPlayer* p = nullptr;
};

TEST_F(Clips, ACrossFadeMovesTheWeightOverItsTimeAndStopsWhatFadedOut) {
    ASSERT_TRUE(p->play("idle"));
    frames(6);
    ASSERT_TRUE(p->cross_fade("walk", 0.3f));
    EXPECT_TRUE(p->is_playing("walk"));
    EXPECT_EQ(p->clip("walk")->time, 0);
    frames(9); // 0.15 s
    EXPECT_NEAR(w("walk"), 0.5f, 1e-3f);
    EXPECT_NEAR(w("idle"), 0.5f, 1e-3f);
    EXPECT_NEAR(p->clip("walk")->time, 0.3f, 1e-3f); // at twice the speed
    frames(9);
    EXPECT_NEAR(w("walk"), 1, 1e-6f);
    EXPECT_FALSE(p->is_playing("idle"));
    EXPECT_EQ(p->clip("idle")->time, 0);
    // Fading again to a clip that plays goes on from where it is.
    p->cross_fade("walk", 0.3f);
    frames(1);
    // 18 frames at double speed had reached 0.6; one more gives about 0.63, where a restart would
    // give about 0.03.
    EXPECT_GT(p->clip("walk")->time, 0.6f);
    // A fade of no time is a plain play.
    p->cross_fade("run", 0);
    EXPECT_EQ(w("run"), 1);
    EXPECT_FALSE(p->is_playing("walk"));
}

TEST_F(Clips, AHigherLayerKeepsItsClipWhileTheLowerOneFadesBeneathIt) {
    p->play("walk");
    p->cross_fade("shoot", 0.3f);
    // 18 frames are 0.3 s, so shoot is at full weight and leaves nothing to the layer beneath.
    frames(18);
    EXPECT_TRUE(p->is_playing("walk")); // another layer
    p->cross_fade("idle", 0.3f);
    frames(6); // 0.4 s into the shot
    EXPECT_TRUE(p->is_playing("shoot"));
    EXPECT_NEAR(p->blend_weight("shoot"), 1, 1e-6f);
    EXPECT_EQ(p->blend_weight("idle"), 0);
    frames(7); // past the shot's 0.5 s: it stops by itself, and the fade beneath shows
    EXPECT_FALSE(p->is_playing("shoot"));
    EXPECT_NEAR(p->blend_weight("idle") + p->blend_weight("walk"), 1, 1e-5f);
    // This makes 19 frames, about 0.32 s, since the 0.3 s fade to idle began, so it is over.
    frames(6);
    EXPECT_NEAR(p->blend_weight("idle"), 1, 1e-6f);
    EXPECT_EQ(p->clip_length("shoot"), 0.5f);
    EXPECT_EQ(p->clip_length("none"), 0);
}

TEST_F(Clips, BlendWeightsShareWhatHigherLayersLeave) {
    p->play("idle");
    p->cross_fade("shoot", 0.4f);
    frames(6); // shoot at 0.25
    EXPECT_NEAR(p->blend_weight("shoot"), 0.25f, 1e-3f);
    EXPECT_NEAR(p->blend_weight("idle"), 0.75f, 1e-3f);
    p->cross_fade("run", 0.2f);
    frames(3); // idle 0.75 -> run 0.25 within the 0.75 left below
    // Shoot keeps rising meanwhile, to 0.15 / 0.4 = 0.375, so the two lower clips are held against
    // the 0.625 left now, not the earlier 0.75.
    EXPECT_NEAR(p->blend_weight("run") + p->blend_weight("idle"), 1 - p->blend_weight("shoot"),
                1e-3f);
}

TEST_F(Clips, LoopsWrapOnceClipsEndAndTimeStandsStillWithTheGame) {
    p->play("idle");
    p->play("shoot");
    frames(150); // 2.5 s
    // 2.5 s into a looping clip of 2 s leaves 0.5 s after the wrap.
    EXPECT_NEAR(p->clip("idle")->time, 0.5f, 1e-3f);
    EXPECT_FALSE(p->is_playing("shoot"));
    p->play("shoot");
    world().set_time_scale(0);
    frames(60);
    EXPECT_TRUE(p->is_playing("shoot"));
    EXPECT_EQ(p->clip("shoot")->time, 0);
    world().set_time_scale(1);
    // With no name given, stop() ends the clips on both layers.
    p->stop();
    EXPECT_FALSE(p->is_playing_any());
}

TEST_F(Clips, AMissingClipIsLoggedOnceAndChangesNothing) {
    p->play("idle");
    take_log();
    EXPECT_FALSE(p->cross_fade("crouch", 0.3f));
    EXPECT_FALSE(p->play("crouch"));
    // One line for two requests, though they came through different methods.
    EXPECT_EQ(take_log(),
              (std::vector<std::string>{"error: ClipPlayer on 'Model': no clip called 'crouch'"}));
    EXPECT_TRUE(p->is_playing("idle"));
    EXPECT_EQ(w("idle"), 1);
}

TEST_F(Clips, ClipsAreSetUpInCodeAsTheAgentDoes) {
    p->wrap_mode = WrapMode::Loop;
    p->clip("shoot")->wrap = WrapMode::Default; // now loops
    p->clip("walk")->speed = 0.5f;
    p->play("shoot");
    p->play("walk");
    frames(60);
    // Default takes the player's Loop, so the 0.5 s shot still plays after 1 s. Walk is on another
    // layer and does not stop it.
    EXPECT_TRUE(p->is_playing("shoot"));
    EXPECT_NEAR(p->clip("walk")->time, 0.5f, 1e-3f);
}

} // namespace
