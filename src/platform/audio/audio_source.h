#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/pool_containers.h"
#include "platform/engine/reflect/type_desc.h"

namespace outpost {

template <class T>
class Describe;

enum class Rolloff : int { Logarithmic = 0, Linear = 1, Custom = 2 };

// A sound emitter as plain state: what plays, how loud, how far it carries. Playback time
// runs on the unscaled frame time, as sound does not slow down with the game.
class AudioSource : public Component {
public:
    AudioClipRef clip;
    float volume = 1;
    float pitch = 1;
    float spatial_blend = 0; // 0: not positional, 1: fully positional
    float doppler_level = 1;
    bool bypass_effects = false;
    bool bypass_listener_effects = false;
    bool bypass_reverb_zones = false;
    float min_distance = 1;
    float max_distance = 500;
    Rolloff rolloff = Rolloff::Logarithmic;
    bool play_on_awake = true;
    bool loop = false;
    bool mute = false;

    bool playing = false; // the source's own clip
    float time = 0;

    struct OneShot {
        const AudioClip* clip;
        float volume;
        float remaining;
        bool placed = false; // heard from `at` rather than from the source
        glm::vec3 at{0.0f};
    };

    // From the start of the clip, also when it already plays.
    void play();
    // Plays a clip once over whatever plays, without touching the source's own clip.
    void play_one_shot(const AudioClip* c, float volume_scale = 1);
    // The same, heard from a point of the world (where a bullet struck) instead of the
    // source's own place.
    void play_one_shot_at(const AudioClip* c, glm::vec3 point, float volume_scale = 1);
    // Its own clip once, as a one-shot (the console's way to have a line spoken).
    void play_own_once() { play_one_shot(clip.get()); }
    // Stops the clip and every one-shot.
    void stop();
    bool is_playing() const { return playing; }
    const PoolVector<OneShot>& one_shots() const { return one_shots_; }
    // How often play() and play_one_shot() took effect: lets the window's mixer tell a
    // restart or a new one-shot from a sound that goes on.
    uint64_t plays() const { return plays_; }
    uint64_t one_shots_started() const { return one_shots_started_; }
    // How often stop() ran: the mixer lets one-shots ring out to their files' ends, except
    // past a stop.
    uint64_t stops() const { return stops_; }

    void on_enable() override;
    void on_disable() override;
    void on_frame() override;

    static void describe(Describe<AudioSource>& d);

private:
    void stop_main() {
        playing = false;
        time = 0;
    }
    PoolVector<OneShot> one_shots_;
    uint64_t plays_ = 0;
    uint64_t one_shots_started_ = 0;
    uint64_t stops_ = 0;
};

// The ear of the scene; its static volume is the master volume of everything audible.
class AudioListener : public Component {
public:
    static inline float volume = 1;
    static void describe(Describe<AudioListener>& d);
};

template <>
const EnumInfo& enum_info<Rolloff>();

} // namespace outpost
