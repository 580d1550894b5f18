#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/console/console_target.h"
#include "platform/ui/canvas.h"
#include "platform/video/video_player.h"
#include "presentation/VideoSplashHandler.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

constexpr double kDt = 1.0 / 60.0;

class Splash : public WorldTest {
protected:
    Splash() {
        put_clip("short", 3.0, 90);
        put_clip("empty", 10.0, 0);
    }

    void put_clip(const std::string& name, double length, int64_t frames) {
        auto c = std::make_unique<VideoClip>();
        c->name = name;
        c->length = length;
        c->frame_count = frames;
        c->frame_rate = 30;
        world().assets().put(std::move(c));
    }

    // A player (off until the handler enables it) and the handler on one object, and when
    // `ui` a canvas with its own audio for UiCannvas.
    void load_splash(const std::string& handler_fields = "", const std::string& clip = "intro",
                     float start_alpha = 1, bool ui = false) {
        std::string handler = R"({"type": "VideoSplashHandler")" +
                              std::string(ui ? R"(, "UiCannvas": "ui")" : "") +
                              (handler_fields.empty() ? "" : ", " + handler_fields) + "}";
        std::string json = R"({"objects": [
            {"name": "Video", "components": [
              {"type": "VideoPlayer", "enabled": false, "clip": ")" +
                           clip + R"(", "alpha": )" + std::to_string(start_alpha) + "}, " +
                           handler + "]}";
        if (ui)
            json += R"(, {"name": "Menu", "id": "ui", "components": [
              {"type": "Canvas"}, {"type": "AudioSource", "clip": "music", "play_on_awake": false}]})";
        json += "]}";
        load(json);
    }

    VideoSplashHandler& handler() {
        VideoSplashHandler* h = world().find_component<VideoSplashHandler>(true);
        EXPECT_NE(h, nullptr);
        return *h;
    }
    SceneObject& video() { return handler().object(); }
    VideoPlayer& player() { return *video().get_component<VideoPlayer>(); }
    // The fade state is private; the console reads it by name, and so do the tests.
    bool state(const char* field) {
        FieldPlace place;
        std::string err;
        EXPECT_TRUE(find_field_place({handler().type_info(), &handler()}, field, place, err))
            << err;
        return place.address && *static_cast<bool*>(place.address);
    }
    // The number of the first frame that ends with the fade-out started, or 0.
    int first_ending_frame(int limit, double dt = kDt) {
        for (int i = 1; i <= limit; ++i) {
            world().step(dt);
            if (state("isEnding") || VideoSplashHandler::isShown) return i;
        }
        return 0;
    }
};

TEST_F(Splash, TheSceneFileHoldsTheDefaultsAndTheTenSecondIntro) {
    ASSERT_EQ(world().load_scene("Splash"), "");
    EXPECT_EQ(world().scene_index(), 0);
    EXPECT_EQ(handler().FadeAfter, 5.0f);
    EXPECT_EQ(handler().FadeInSpeed, 0.0f);
    EXPECT_EQ(handler().FadeOutSpeed, 5.0f);
    EXPECT_EQ(handler().StartAlphaValue, 1.0f);
    EXPECT_EQ(handler().EndAlphaValue, 0.0f);
    EXPECT_EQ(handler().MinRequiredDiffToChange, 0.1f);
    EXPECT_EQ(handler().UiCannvas.get(), nullptr);
    EXPECT_TRUE(state("isStarting"));
    EXPECT_FALSE(state("isEnding"));
    EXPECT_TRUE(player().playing); // the handler started it
    EXPECT_EQ(player().length(), 10.0);
    EXPECT_EQ(player().frame_count(), 300);
    EXPECT_NE(world().main_camera(), nullptr);
}

// Index 1 names the splash again here, so the hand-over is seen without the menu scene, and
// the second splash is the one a second load in the same run makes.
TEST_F(Splash, DefaultsFadeOutAfterFiveSecondsAndHandOverToBuildIndexOne) {
    world().set_build_list({"Splash", "Splash"});
    load_splash("", "intro", 0);
    frames(1);
    EXPECT_EQ(player().alpha, 1.0f); // no fade-in: full opacity at once
    EXPECT_FALSE(state("isStarting"));

    frames(299); // 5 s of video exactly: not yet past FadeAfter
    EXPECT_DOUBLE_EQ(player().time, 5.0);
    EXPECT_FALSE(state("isEnding"));
    EXPECT_EQ(player().alpha, 1.0f);

    frames(1);
    EXPECT_TRUE(state("isEnding"));
    EXPECT_LT(player().alpha, 1.0f);

    // 5/60 of the way to 0 each frame: below 0.1 in the 27th frame of the fade
    frames(25);
    EXPECT_TRUE(video().active_self());
    EXPECT_GE(player().alpha, 0.1f);
    EXPECT_EQ(world().scene_index(), -1);
    frames(1);
    EXPECT_TRUE(VideoSplashHandler::isShown);
    EXPECT_EQ(world().scene_index(), 1);
    EXPECT_EQ(world().scene_name(), "Splash");

    // the second splash deactivates itself at once and loads nothing
    EXPECT_FALSE(video().active_self());
    EXPECT_FALSE(player().playing);
    frames(600);
    EXPECT_EQ(world().scene_index(), 1);
    EXPECT_TRUE(take_log().empty());
}

TEST_F(Splash, AMissingMenuSceneIsReportedAndTheSplashStays) {
    world().set_build_list({"Splash"});
    load_splash(R"("FadeOutSpeed": 0)");
    run_seconds(6);
    EXPECT_TRUE(VideoSplashHandler::isShown);
    EXPECT_FALSE(video().active_self());
    EXPECT_EQ(world().scene_name(), "Test");
    EXPECT_EQ(take_log(), std::vector<std::string>{"error: no scene with build index 1"});
}

TEST_F(Splash, TheFadeOutStartsAtFadeAfterTheClipsEndOrItsLastFrame) {
    struct Case {
        const char* what;
        const char* clip;
        const char* fields;
        double dt;
        int frame;
    } cases[] = {
        {"10 s clip: the first frame past 5 s", "intro", "", kDt, 301},
        {"3 s clip: 2.9 s, within 0.1 s of the end", "short", "", kDt, 174},
        {"3 s clip, no margin: the last frame (89 at 2.9667 s)", "short",
         R"("MinRequiredDiffToChange": 0)", kDt, 178},
        {"frame -1 of 0 frames: at once, whatever the length", "empty", "", kDt, 1},
        // 0.100000002 s is past the widened 0.1f (0.10000000149) but rounds to it as a float
        {"FadeAfter compared in double precision", "intro", R"("FadeAfter": 0.1)", 0.100000002, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VideoSplashHandler::isShown = false;
        load_splash(c.fields, c.clip);
        EXPECT_EQ(first_ending_frame(700, c.dt), c.frame);
    }
}

TEST_F(Splash, ATimeScaleOfZeroIsLiftedWhenTheFadeOutStarts) {
    load_splash(R"("FadeAfter": 1)");
    world().set_time_scale(0);
    frames(60);
    EXPECT_EQ(world().time_scale(), 0.0f); // the video runs on unscaled time meanwhile
    frames(1);
    EXPECT_TRUE(state("isEnding"));
    EXPECT_EQ(world().time_scale(), 1.0f);
    EXPECT_EQ(player().alpha, 1.0f); // this frame's delta was still 0
    frames(1);
    EXPECT_LT(player().alpha, 1.0f);
}

TEST_F(Splash, AFadeInIsDoneInTheFirstFrameAboveNinetyPercent) {
    load_splash(R"("FadeInSpeed": 2)", "intro", 0);
    // 1 - (29/30)^n first exceeds 0.9 at n = 68
    frames(67);
    EXPECT_TRUE(state("isStarting"));
    EXPECT_GT(player().alpha, 0.89f);
    EXPECT_LE(player().alpha, 0.9f);
    frames(1);
    EXPECT_FALSE(state("isStarting"));
    EXPECT_EQ(player().alpha, 1.0f);
}

TEST_F(Splash, AFadeOutSpeedOfZeroFinishesInTheFirstEndingFrame) {
    world().set_build_list({"Splash"});
    load_splash(R"("FadeOutSpeed": 0, "FadeAfter": 1)");
    frames(60);
    EXPECT_TRUE(video().active_self());
    frames(1);
    EXPECT_TRUE(VideoSplashHandler::isShown);
    EXPECT_EQ(player().alpha, 0.0f);
    EXPECT_FALSE(video().active_self());
    EXPECT_FALSE(player().playing);
}

TEST_F(Splash, WithAnInterfaceItIsHiddenDuringTheVideoAndShownWithItsAudioAfter) {
    load_splash(R"("FadeAfter": 1)", "intro", 1, true);
    Canvas* canvas = world().find("Menu")->get_component<Canvas>();
    AudioSource* audio = world().find("Menu")->get_component<AudioSource>();
    frames(30);
    EXPECT_FALSE(canvas->enabled());
    EXPECT_FALSE(audio->playing);
    EXPECT_TRUE(player().playing);

    run_seconds(2);
    EXPECT_TRUE(VideoSplashHandler::isShown);
    EXPECT_FALSE(video().active_self());
    EXPECT_TRUE(canvas->enabled());
    EXPECT_TRUE(audio->playing);
    EXPECT_FALSE(player().playing);
    EXPECT_EQ(world().scene_name(), "Test"); // nothing loaded
    EXPECT_TRUE(take_log().empty());
}

TEST_F(Splash, EnabledAgainInTheSameRunItSkipsTheVideoAtOnce) {
    for (bool ui : {true, false}) {
        SCOPED_TRACE(ui ? "with UiCannvas" : "without UiCannvas");
        VideoSplashHandler::isShown = true;
        load_splash("", "intro", 1, ui);
        EXPECT_FALSE(video().active_self());
        EXPECT_FALSE(player().playing);
        if (ui) {
            EXPECT_TRUE(world().find("Menu")->get_component<Canvas>()->enabled());
            EXPECT_TRUE(world().find("Menu")->get_component<AudioSource>()->playing);
        }
        frames(400);
        EXPECT_EQ(world().scene_name(), "Test");
        EXPECT_TRUE(take_log().empty());
    }
}

} // namespace
