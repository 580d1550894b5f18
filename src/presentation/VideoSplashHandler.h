#pragma once
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/video/video_player.h"

namespace outpost {

template <class T>
class Describe;

// Plays the intro video on its own object's player: fades it in, fades it out after
// `FadeAfter` seconds or at the clip's end, then hands over to the menu (build index 1) or,
// with `UiCannvas` set, shows that interface and starts its audio. Shown once per run.
class VideoSplashHandler : public Component {
public:
    // Static so that a handler enabled again later in the run (the scene loaded a second
    // time) skips the video at once.
    static inline bool isShown = false;

    float FadeAfter = 5;
    float FadeInSpeed = 0;
    float FadeOutSpeed = 5;
    float StartAlphaValue = 1;
    float EndAlphaValue = 0;
    float MinRequiredDiffToChange = 0.1f;

private:
    Ref<VideoPlayer> videoPlayer;
    bool isStarting = true;
    bool isEnding = false;

public:
    Ref<SceneObject> UiCannvas;

    void on_create() override;
    void on_enable() override;
    void on_frame() override;
    void on_disable() override;

    void FadeIn();
    void FadeOut();

    static void describe(Describe<VideoSplashHandler>& d);
};

} // namespace outpost
