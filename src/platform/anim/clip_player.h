#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/pool_containers.h"

namespace outpost {

class AnimWorld;

// Plays named clips as state (times and weights); a window draws the poses later. Clips
// advance after the frame hooks by the frame's game time. Playing or fading to a clip
// stops or fades out the others of its layer; a clip already playing goes on from where
// it is. A clip name the player does not have is logged once and otherwise ignored.
class ClipPlayer : public Component {
public:
    PoolVector<AnimClip> clips;
    WrapMode wrap_mode = WrapMode::Once; // for clips whose own wrap is Default

    ClipPlayer();
    ~ClipPlayer() override;

    // The clip by name, for setting its wrap, layer or speed; nullptr when there is none.
    AnimClip* clip(std::string_view name);
    const AnimClip* clip(std::string_view name) const;

    bool play(std::string_view name);
    bool cross_fade(std::string_view name, float fade_time);
    void stop();
    void stop_clip(std::string_view name);
    bool is_playing(std::string_view name) const;
    bool is_playing_any() const;
    float clip_length(std::string_view name) const; // 0 for a clip that is not there
    // The clip's share of the pose once higher layers have taken theirs.
    float blend_weight(std::string_view name) const;

    void advance(float dt);

    void on_enable() override;
    void on_disable() override;

    static void describe(Describe<ClipPlayer>& d);

private:
    friend class AnimWorld;
    // Forms for the console, whose operations take owned strings.
    bool play_op(std::string n) { return play(n); }
    bool cross_fade_op(std::string n, float t) { return cross_fade(n, t); }
    void stop_clip_op(std::string n) { stop_clip(n); }
    bool is_playing_op(std::string n) const { return is_playing(n); }
    float clip_length_op(std::string n) const { return clip_length(n); }
    float blend_weight_op(std::string n) const { return blend_weight(n); }
    AnimClip* find_or_report(std::string_view name);
    WrapMode wrap_of(const AnimClip& c) const {
        return c.wrap == WrapMode::Default ? wrap_mode : c.wrap;
    }
    AnimWorld* anim_ = nullptr;
    int slot_ = -1;
    std::vector<std::string> reported_; // missing names already logged
};

} // namespace outpost
