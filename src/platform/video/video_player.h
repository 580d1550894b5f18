#pragma once
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/video/video_clip.h"

namespace outpost {

template <class T>
class Describe;

// Plays a clip over the camera's view. Enabling starts playback from the start; the
// playback clock runs on the unscaled frame time. `frame` is -1 until a frame is shown.
class VideoPlayer : public Component {
public:
    VideoClipRef clip;
    bool looping = false;
    float alpha = 1; // the camera overlay's opacity

    double time = 0;
    int frame = -1;
    bool playing = false;

    int frame_count() const;
    double length() const { return clip ? clip->length : 0; }

    void on_enable() override;
    void on_disable() override;
    void on_frame() override;

    static void describe(Describe<VideoPlayer>& d);

private:
    double started_at_ = 0; // unscaled clock at the start of playback
};

} // namespace outpost
