/*
 * Loads sound clip records from the JSON catalogue and keeps an audio source's playback as
 * bookkeeping: a position in the main clip and a list of overlapping one-shots. The play calls
 * start entries, on_frame moves them forward and drops what has run out, and stop, which
 * on_disable also calls, ends them. The describe functions give reflection the names of the
 * members it may reach.
 */
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_source.h"
#include "platform/engine/data_json.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"

namespace outpost {

template <>
const EnumInfo& enum_info<Rolloff>() {
    static const EnumInfo e{"Rolloff", {{"Logarithmic", 0}, {"Linear", 1}, {"Custom", 2}}};
    return e;
}

// Parses the whole catalogue on each call and takes one entry from it. Optional keys of the wrong
// type are skipped without an error, while a missing or unusable length fails the load.
std::unique_ptr<AudioClip> AudioClip::load(Assets& assets, std::string_view name,
                                           std::string& err) {
    std::string text;
    if (!assets.read_file("audio/clips.json", text, err)) return nullptr;
    nlohmann::json j;
    if (!parse_data_json(text, "audio/clips.json", j, err)) return nullptr;
    if (!j.is_object()) {
        err = "audio/clips.json: not a JSON object";
        return nullptr;
    }
    auto it = j.find(std::string(name));
    if (it == j.end()) {
        err = "no sound clip called '" + std::string(name) + "' in audio/clips.json";
        return nullptr;
    }
    const nlohmann::json& c = *it;
    // end() stands for both a clip that is no object and a missing key, so one test below covers
    // both.
    auto length = c.is_object() ? c.find("length") : c.end();
    if (length == c.end() || !length->is_number() || length->get<double>() < 0 ||
        length->get<double>() > 1e9) {
        err = "audio/clips.json: clip '" + std::string(name) + "' needs a length of 0 or more seconds";
        return nullptr;
    }
    auto a = std::make_unique<AudioClip>();
    a->name = std::string(name);
    a->length = length->get<float>();
    if (auto f = c.find("file"); f != c.end() && f->is_string()) a->file = f->get<std::string>();
    if (auto g = c.find("group"); g != c.end() && g->is_string()) a->group = g->get<std::string>();
    if (auto sc = c.find("scenes"); sc != c.end() && sc->is_object())
        for (auto& [scene, file] : sc->items())
            if (file.is_string()) a->scenes[scene] = file.get<std::string>();
    return a;
}

// Calling this while the clip plays starts it over and counts as another play; without a clip
// nothing changes.
void AudioSource::play() {
    if (!clip) return;
    playing = true;
    time = 0;
    ++plays_;
}

void AudioSource::play_one_shot(const AudioClip* c, float volume_scale) {
    if (!c || !is_active_and_enabled()) return;
    one_shots_.push_back({c, volume_scale, c->length});
    ++one_shots_started_;
}

void AudioSource::play_one_shot_at(const AudioClip* c, glm::vec3 point, float volume_scale) {
    if (!c || !is_active_and_enabled()) return;
    one_shots_.push_back({c, volume_scale, c->length, true, point});
    ++one_shots_started_;
}

// Counts each call, even with nothing playing. A clip that runs out in on_frame goes through
// stop_main directly, without the count and the clearing done here.
void AudioSource::stop() {
    ++stops_;
    stop_main();
    one_shots_.clear();
}

void AudioSource::on_enable() {
    // Room for the one-shots a busy source overlaps (a burst of fire), taken as the source
    // comes on rather than at its first shots in a fight.
    constexpr size_t kOneShotsAtOnce = 8;
    one_shots_.reserve(kOneShotsAtOnce);
    if (play_on_awake && clip) play();
}

void AudioSource::on_disable() {
    stop();
}

void AudioSource::on_frame() {
    // Unscaled time keeps the clocks independent of the game's time scale. A pitch of 2 ends a 3 s
    // clip in 1.5 s; a negative pitch counts as 0, so the clocks stand still.
    float dt = world().time().unscaled_delta * std::max(0.0f, pitch);
    if (playing && clip) {
        time += dt;
        if (time >= clip->length) {
            // fmod keeps the overshoot even when a frame is longer than the clip: length 2 and
            // time 6.5 give 0.5. A length of 0 would make it NaN, so such a clip stops even when
            // looping.
            if (loop && clip->length > 0)
                time = std::fmod(time, clip->length);
            else
                stop_main();
        }
    }
    for (OneShot& s : one_shots_) s.remaining -= dt;
    std::erase_if(one_shots_, [](const OneShot& s) { return s.remaining <= 0; });
}

// playing and time are plain fields here, so writing them through reflection skips play() and its
// counter.
void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("spatial_blend", &AudioSource::spatial_blend)
        .field("doppler_level", &AudioSource::doppler_level)
        .field("bypass_effects", &AudioSource::bypass_effects)
        .field("bypass_listener_effects", &AudioSource::bypass_listener_effects)
        .field("bypass_reverb_zones", &AudioSource::bypass_reverb_zones)
        .field("min_distance", &AudioSource::min_distance)
        .field("max_distance", &AudioSource::max_distance)
        .field("rolloff", &AudioSource::rolloff)
        .field("play_on_awake", &AudioSource::play_on_awake)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playing", &AudioSource::playing)
        .field("time", &AudioSource::time)
        .op("play", &AudioSource::play)
        .op("play_own_once", &AudioSource::play_own_once)
        .op("stop", &AudioSource::stop);
}

void AudioListener::describe(Describe<AudioListener>& d) {
    d.static_field("volume", &AudioListener::volume);
}

} // namespace outpost
