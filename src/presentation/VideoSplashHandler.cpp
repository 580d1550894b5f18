/*
 * Runs a splash video as a small state machine driven by on_frame(). on_enable() arms the fade-in,
 * on_frame() decides when the ending starts, and FadeIn() and FadeOut() each do nothing unless
 * their flag is set. FadeOut() finishes by marking the video as shown and deactivating the object,
 * and on_disable() then brings the interface back.
 */
#include "presentation/VideoSplashHandler.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/math/interpolation.h"
#include "platform/ui/canvas.h"

namespace outpost {

void VideoSplashHandler::on_create() {
    videoPlayer = get_component<VideoPlayer>();
    // Only logged here; on_frame() deals with the missing player by going straight to the ending.
    if (!videoPlayer)
        world().log().write("error: VideoSplashHandler on '" + object().path() +
                            "' has no VideoPlayer; the video is skipped");
}

void VideoSplashHandler::on_enable() {
    // The interface's canvas is kept off while the video runs; on_disable() turns it on again.
    if (UiCannvas)
        if (Canvas* canvas = UiCannvas->get_component<Canvas>(); canvas && canvas->enabled())
            canvas->set_enabled(false);
    if (isShown) {
        object().set_active(false); // on_disable shows the interface again
        return;
    }
    // Both flags are set afresh, so a video interrupted before its end begins with the fade-in
    // when enabled again.
    isStarting = true;
    isEnding = false;
    if (videoPlayer) videoPlayer->set_enabled(true);
}

void VideoSplashHandler::on_frame() {
    if (isShown) return;
    VideoPlayer* player = videoPlayer.get();
    if (!player) {
        isEnding = true; // nothing to show: hand over at once rather than hang on a blank screen
    } else {
        double t = player->time;
        // Three ways to end: FadeAfter has passed, the last frame is reached (frames count from
        // 0), or little time is left. MinRequiredDiffToChange counts as seconds here and as an
        // alpha tolerance in the fades: at 0.1, a 4 s clip starts its ending at 3.9 s, before a
        // FadeAfter of 5.
        if (t > static_cast<double>(FadeAfter) && !isEnding)
            isEnding = true;
        else if (player->frame >= player->frame_count() - 1)
            isEnding = true;
        else if (t >= player->length() - static_cast<double>(MinRequiredDiffToChange))
            isEnding = true;
    }
    FadeIn();
    FadeOut();
}

void VideoSplashHandler::FadeIn() {
    if (!isStarting) return;
    if (VideoPlayer* player = videoPlayer.get()) {
        // A speed of 0 or less skips the blend and sets the final alpha in the first frame.
        if (FadeInSpeed > 0) {
            player->alpha =
                lerp(player->alpha, StartAlphaValue, FadeInSpeed * world().time().delta);
            if (!(player->alpha > StartAlphaValue - MinRequiredDiffToChange)) return;
        }
        player->alpha = StartAlphaValue;
    }
    isStarting = false;
}

void VideoSplashHandler::FadeOut() {
    if (!isEnding) return;
    // Slowed or stopped game time returns to normal as the ending starts; a scale above 1 is kept.
    if (world().time_scale() < 1) world().set_time_scale(1);
    if (VideoPlayer* player = videoPlayer.get()) {
        if (FadeOutSpeed > 0) {
            // Each step covers a share of the remaining distance, so alpha nears the target
            // without landing on it; the tolerance ends the fade and the exact value is then set.
            // At speed 5 and 60 frames a second, a step takes about 8% off, and alpha falls from 1
            // to below 0.1 in 27 frames.
            player->alpha = lerp(player->alpha, EndAlphaValue, FadeOutSpeed * world().time().delta);
            if (!(player->alpha < EndAlphaValue + MinRequiredDiffToChange)) return;
        }
        player->alpha = EndAlphaValue;
    }
    isShown = true;
    isEnding = false;
    // Without an interface to return to, scene 1 takes over. A failed load is logged, and the
    // object is deactivated all the same.
    if (!UiCannvas) {
        std::string err = world().load_scene(1);
        if (!err.empty()) world().log().write("error: " + err);
    }
    object().set_active(false);
}

void VideoSplashHandler::on_disable() {
    if (SceneObject* ui = UiCannvas.get()) {
        if (Canvas* canvas = ui->get_component<Canvas>()) canvas->set_enabled(true);
        if (AudioSource* audio = ui->get_component<AudioSource>()) audio->play();
    }
    if (VideoPlayer* player = videoPlayer.get()) player->set_enabled(false);
}

void VideoSplashHandler::describe(Describe<VideoSplashHandler>& d) {
    // The private state is registered too, so that a script can watch the fades.
    d.static_field("isShown", &VideoSplashHandler::isShown)
        .field("FadeAfter", &VideoSplashHandler::FadeAfter)
        .field("FadeInSpeed", &VideoSplashHandler::FadeInSpeed)
        .field("FadeOutSpeed", &VideoSplashHandler::FadeOutSpeed)
        .field("StartAlphaValue", &VideoSplashHandler::StartAlphaValue)
        .field("EndAlphaValue", &VideoSplashHandler::EndAlphaValue)
        .field("MinRequiredDiffToChange", &VideoSplashHandler::MinRequiredDiffToChange)
        .field("videoPlayer", &VideoSplashHandler::videoPlayer)
        .field("isStarting", &VideoSplashHandler::isStarting)
        .field("isEnding", &VideoSplashHandler::isEnding)
        .field("UiCannvas", &VideoSplashHandler::UiCannvas)
        .op("FadeIn", &VideoSplashHandler::FadeIn)
        .op("FadeOut", &VideoSplashHandler::FadeOut);
}

} // namespace outpost
