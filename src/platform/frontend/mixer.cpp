/*
 * Follows the world's audio sources with a list of voices and sums those voices into stereo
 * blocks. load() has the bank decode what is playing, sync() then matches voices to sources by key
 * and shot number and sets their target gains, and mix() moves each voice along and eases its gain
 * towards the target. sync() only marks a finished or replaced voice as dying; mix() fades it out
 * and removes it. Both change voices_, so they must not overlap.
 */
#include "platform/frontend/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "platform/frontend/rolloff.h"
#include "platform/frontend/sound_bank.h"

namespace outpost {

namespace {

// How far a voice may stray from its source's clock before sync() seeks it: 11025 frames for a
// 44100 Hz sound.
constexpr double kDriftSeconds = 0.25;
constexpr float kGainSmoothing = 0.005f; // per output frame: about 4 ms to settle at 48 kHz

struct Ear {
    bool present = false;
    glm::vec3 pos{0.0f};
    glm::vec3 right{1, 0, 0};
};

// The main camera wins, and a listener's own object is used only without one. With neither,
// `present` stays false and hear() applies no fade, pan, low-pass or delay.
Ear find_ear(const World& w) {
    Ear e;
    const SceneObject* o = w.main_camera();
    if (!o)
        if (AudioListener* l = w.find_component<AudioListener>()) o = &l->object();
    if (o) {
        e.present = true;
        e.pos = o->transform().position();
        e.right = o->transform().right();
    }
    return e;
}

// How a source (or a one-shot of it played at a point) reaches the ear.
struct Heard {
    glm::vec2 gain{0}; // left and right, before a one-shot's own scale
    float lowpass = 1; // one-pole step of the distance low-pass
    float delay = 0;   // seconds the sound takes to arrive
};

// Turns a cutoff in Hz into the share of the remaining difference the filter covers per output
// frame: 1000 Hz at a rate of 48000 gives about 0.12. A step of 1 passes the input unchanged.
float lowpass_step(float cutoff, int rate) {
    return 1.0f - std::exp(-2.0f * 3.14159265f * cutoff / static_cast<float>(rate));
}

// With `at` the sound is heard from that point and counts as fully positional, whatever the
// source's spatial_blend.
Heard hear(const AudioSource& s, const Ear& ear, int rate, const glm::vec3* at = nullptr) {
    Heard h;
    if (s.mute) return h;
    float g = std::max(0.0f, s.volume) * std::max(0.0f, AudioListener::volume);
    float blend = at ? 1.0f : std::clamp(s.spatial_blend, 0.0f, 1.0f);
    float pan = 0;
    if (ear.present && blend > 0) {
        glm::vec3 to = (at ? *at : s.transform().position()) - ear.pos;
        float d = glm::length(to);
        float fade = rolloff_gain(s.rolloff, d, s.min_distance, s.max_distance);
        // Only the positional share fades: a blend of 0.5 with a fade of 0.2 leaves 0.5 + 0.1 =
        // 0.6 of the gain.
        g *= (1 - blend) + blend * fade;
        // Right at the ear there is no direction to divide out, so the pan stays centred.
        if (d > 1e-4f) pan = std::clamp(glm::dot(to / d, ear.right), -1.0f, 1.0f) * blend;
        if (std::isfinite(d)) {
            float cutoff = 20000 + (distance_cutoff(d) - 20000) * blend;
            h.lowpass = std::min(1.0f, lowpass_step(cutoff, rate));
            h.delay = travel_delay(d) * blend;
        }
    }
    // equal power, so a centred sound keeps its level on each side
    float a = (pan + 1) * 0.25f * 3.14159265f;
    // Pan 0 gives an angle of pi/4, where cosine and sine are both 0.707, and the factor 1.414
    // brings each side back to g. Pan 1 gives 0 on the left and 1.414 g on the right.
    h.gain = glm::vec2(std::cos(a), std::sin(a)) * (g * 1.41421356f);
    return h;
}

bool is_line(const AudioClip& c) {
    return c.group == "voice";
}

// A volume that is not finite counts as full, which keeps NaN out of the gains.
float clamp_volume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

// Tells apart several sources on one object by counting those before this one, so a voice's key
// holds only while the order of the components does.
uint32_t ordinal_of(const AudioSource& s) {
    uint32_t n = 0;
    for (auto& c : s.object().components()) {
        if (c.get() == &s) break;
        if (dynamic_cast<const AudioSource*>(c.get())) ++n;
    }
    return n;
}

} // namespace

float GroupVolumes::of(const AudioClip& c) const {
    if (c.group == "music") return clamp_volume(music);
    if (is_line(c)) return clamp_volume(voices);
    return clamp_volume(effects);
}

// Dying voices are passed over, because a restarted clip shares its key with the old voice that is
// still fading.
Mixer::Voice* Mixer::find(const Key& k, uint64_t shot) {
    for (Voice& v : voices_)
        if (v.key == k && v.shot == shot && !v.dying) return &v;
    return nullptr;
}

// Must run before sync(): a one-shot whose clip the bank cannot find there is skipped for good,
// since the count of started shots moves past it.
void Mixer::load(const World& world, SoundBank& bank) {
    const std::string& scene = world.scene_name();
    std::vector<AudioSource*> sources;
    world.find_components(sources);
    for (AudioSource* s : sources) {
        if (!s->is_active_and_enabled()) continue;
        if (s->playing && s->clip) bank.get(*s->clip.get(), scene);
        for (const AudioSource::OneShot& o : s->one_shots())
            if (o.clip) bank.get(*o.clip, scene);
    }
}

void Mixer::sync(const World& world, const SoundBank& bank, const GroupVolumes& volumes) {
    Ear ear = find_ear(world);
    const std::string& scene = world.scene_name();
    for (Voice& v : voices_) v.seen = false;
    for (auto& [k, st] : sources_) st.seen = false;

    std::vector<AudioSource*> sources;
    world.find_components(sources);
    for (AudioSource* s : sources) {
        if (!s->is_active_and_enabled()) continue;
        Key key{s->object().serial(), ordinal_of(*s)};
        Heard heard = hear(*s, ear, rate_);
        glm::vec2 gain = heard.gain;
        // Multiplied by a sound's rate this gives sound frames per output frame: 22050 Hz at pitch
        // 1 into 44100 Hz steps by 0.5. A negative pitch counts as 0.
        double step_scale = std::max(0.0f, s->pitch) / rate_;

        if (s->playing && s->clip) {
            if (const SoundData* d = bank.find(*s->clip.get(), scene); d && d->frames() > 0) {
                Voice* v = find(key, 0);
                double want = s->time * d->rate;
                float group = volumes.of(*s->clip.get());
                // A changed play count means the source restarted its clip. The old voice fades
                // out while a new one starts beside it, with its gain already at the target so
                // that the attack is not softened.
                if (!v || v->plays != s->plays() || v->data != d) {
                    if (v) v->dying = true;
                    voices_.push_back({key, 0, d, want, 0, false, s->plays(), 1, gain * group,
                                       gain * group, false, false});
                    // push_back may have moved the voices, so the old pointer can no longer be
                    // used.
                    v = &voices_.back();
                    if (d->streamed()) v->stream = std::make_unique<SoundStream>(*d);
                } else {
                    double n = static_cast<double>(d->frames());
                    double drift = std::fabs(v->pos - want);
                    // Around a loop the short way counts: at 47900 of 48000 frames with 100
                    // wanted, the drift is 200, not 47800.
                    if (s->loop) drift = std::min(drift, n - drift);
                    if (drift > kDriftSeconds * d->rate) v->pos = want;
                }
                v->step = d->rate * step_scale;
                v->loop = s->loop;
                v->group = group;
                v->target = gain * group;
                v->lowpass = heard.lowpass;
                v->line = is_line(*s->clip.get());
                v->seen = true;
            }
        }

        auto [it, fresh] = sources_.try_emplace(key);
        SourceState& st = it->second;
        const auto& shots = s->one_shots();
        // A source seen for the first time plays the one-shots it already has.
        if (fresh) {
            // Winding the count back by the list's length makes all its shots look new: 7 started
            // with 2 listed gives 5, so 2 are added.
            st.one_shots_started = s->one_shots_started() - shots.size();
            st.stops = s->stops();
        }
        bool stopped = st.stops != s->stops();
        st.stops = s->stops();
        uint64_t added = s->one_shots_started() - st.one_shots_started;
        // More shots may have started than the list still holds, so only its newest entries are
        // taken, at most all of them.
        size_t take = static_cast<size_t>(std::min<uint64_t>(added, shots.size()));
        for (size_t i = shots.size() - take; i < shots.size(); ++i) {
            const AudioSource::OneShot& o = shots[i];
            const SoundData* d = o.clip ? bank.find(*o.clip, scene) : nullptr;
            if (!d || d->frames() == 0) continue;
            // The newest shot takes the running count as its number: with 10 started and 2 listed,
            // they are 9 and 10. Number 0 is kept for the source's own clip.
            uint64_t number = s->one_shots_started() - (shots.size() - 1 - i);
            Heard h = o.placed ? hear(*s, ear, rate_, &o.at) : heard;
            // A far sound starts late: a position before the start is silence still to come.
            double elapsed = static_cast<double>(o.clip->length - o.remaining) - h.delay;
            // A shot just started with a delay of 0.1 s at 44100 Hz begins at -4410, which mix()
            // steps through in silence.
            double at = elapsed * d->rate;
            float group = volumes.of(*o.clip);
            glm::vec2 g = h.gain * std::max(0.0f, o.volume) * group;
            voices_.push_back({key, number, d, at, d->rate * step_scale, false, 0,
                               std::max(0.0f, o.volume), g, g, true, false, is_line(*o.clip),
                               h.lowpass, glm::vec2(0), o.placed, group});
            if (d->streamed()) voices_.back().stream = std::make_unique<SoundStream>(*d);
        }
        st.one_shots_started = s->one_shots_started();
        st.seen = true;
        // After a stop the earlier shots stay unmarked and fade, while those added in this pass
        // were created as seen and play on.
        for (Voice& v : voices_)
            if (v.key == key && v.shot != 0 && !stopped) {
                v.seen = true;
                v.step = v.data->rate * step_scale;
                if (v.placed) continue; // stays where it was made
                v.target = gain * v.scale * v.group;
                v.lowpass = heard.lowpass;
            }
    }
    for (Voice& v : voices_)
        if (!v.seen) v.dying = true;
    // A source that comes back later counts as fresh and plays the one-shots it then lists.
    std::erase_if(sources_, [](const auto& e) { return !e.second.seen; });
}

void Mixer::mix(float* out, size_t frames) {
    lines_.assign(frames * 2, 0.0f);
    rest_.assign(frames * 2, 0.0f);
    size_t speaking = 0; // frames of this block in which a line sounds
    for (Voice& v : voices_) {
        const SoundData& d = *v.data;
        double n = static_cast<double>(d.frames());
        glm::vec2 target = v.dying ? glm::vec2(0) : v.target;
        float* bus = v.line ? lines_.data() : rest_.data();
        for (size_t i = 0; i < frames; ++i) {
            if (v.pos < 0) { // not arrived yet
                v.pos += v.step;
                continue;
            }
            // Zeroing the gain lets the clean-up below drop a finished voice in this same block.
            if (v.pos >= n) {
                if (!v.loop) {
                    v.dying = true;
                    v.gain = {0, 0};
                    break;
                }
                // Keeps the fraction of a frame past the end, so the loop does not slip in time.
                v.pos = std::fmod(v.pos, n);
            }
            size_t a = static_cast<size_t>(v.pos);
            // The last frame blends into the first when looping, and otherwise with itself, so
            // nothing is read past the end.
            size_t b = a + 1 < d.frames() ? a + 1 : (v.loop ? 0 : a);
            float t = static_cast<float>(v.pos - static_cast<double>(a));
            float l, r;
            if (d.channels == 1) {
                float sa = v.sample(a, 0), sb = v.sample(b, 0);
                l = r = sa + (sb - sa) * t;
            } else {
                float la = v.sample(a, 0), lb = v.sample(b, 0);
                float ra = v.sample(a, 1), rb = v.sample(b, 1);
                l = la + (lb - la) * t;
                r = ra + (rb - ra) * t;
            }
            v.gain += (target - v.gain) * kGainSmoothing;
            v.filtered += (glm::vec2(l, r) - v.filtered) * v.lowpass;
            bus[2 * i] += v.filtered.x * v.gain.x;
            bus[2 * i + 1] += v.filtered.y * v.gain.y;
            v.pos += v.step;
            // A line that is fading out no longer counts, so it does not hold the rest down.
            if (v.line && !v.dying) speaking = std::max(speaking, i + 1);
        }
    }
    // Only dying voices go; a live one at zero gain, such as a muted source's, keeps its place.
    // Fading from a gain of 1 on each side takes just under 2000 frames.
    std::erase_if(voices_, [](const Voice& v) { return v.dying && v.gain.x + v.gain.y < 1e-4f; });
    bus_.process(lines_.data(), rest_.data(), speaking, out, frames);
}

} // namespace outpost
