#include "platform/frontend/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "platform/frontend/rolloff.h"
#include "platform/frontend/sound_bank.h"

namespace outpost {

namespace {

constexpr double kDriftSeconds = 0.25;
constexpr float kGainSmoothing = 0.005f; // per output frame: about 4 ms to settle at 48 kHz

struct Ear {
    bool present = false;
    glm::vec3 pos{0.0f};
    glm::vec3 right{1, 0, 0};
};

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

// Left and right gains of a source before a one-shot's own scale.
glm::vec2 source_gain(const AudioSource& s, const Ear& ear) {
    if (s.mute) return {0, 0};
    float g = std::max(0.0f, s.volume) * std::max(0.0f, AudioListener::volume);
    float blend = std::clamp(s.spatial_blend, 0.0f, 1.0f);
    float pan = 0;
    if (ear.present && blend > 0) {
        glm::vec3 to = s.transform().position() - ear.pos;
        float d = glm::length(to);
        float fade = rolloff_gain(s.rolloff, d, s.min_distance, s.max_distance);
        g *= (1 - blend) + blend * fade;
        if (d > 1e-4f) pan = std::clamp(glm::dot(to / d, ear.right), -1.0f, 1.0f) * blend;
    }
    // equal power, so a centred sound keeps its level on each side
    float a = (pan + 1) * 0.25f * 3.14159265f;
    return glm::vec2(std::cos(a), std::sin(a)) * (g * 1.41421356f);
}

uint32_t ordinal_of(const AudioSource& s) {
    uint32_t n = 0;
    for (auto& c : s.object().components()) {
        if (c.get() == &s) break;
        if (dynamic_cast<const AudioSource*>(c.get())) ++n;
    }
    return n;
}

} // namespace

Mixer::Voice* Mixer::find(const Key& k, uint64_t shot) {
    for (Voice& v : voices_)
        if (v.key == k && v.shot == shot && !v.dying) return &v;
    return nullptr;
}

void Mixer::sync(const World& world, SoundBank& bank) {
    Ear ear = find_ear(world);
    for (Voice& v : voices_) v.seen = false;
    for (auto& [k, st] : sources_) st.seen = false;

    std::vector<AudioSource*> sources;
    world.find_components(sources);
    for (AudioSource* s : sources) {
        if (!s->is_active_and_enabled()) continue;
        Key key{s->object().serial(), ordinal_of(*s)};
        glm::vec2 gain = source_gain(*s, ear);
        double step_scale = std::max(0.0f, s->pitch) / rate_;

        if (s->playing && s->clip) {
            if (const SoundData* d = bank.get(*s->clip.get()); d && d->frames() > 0) {
                Voice* v = find(key, 0);
                double want = s->time * d->rate;
                if (!v || v->plays != s->plays() || v->data != d) {
                    if (v) v->dying = true;
                    voices_.push_back(
                        {key, 0, d, want, 0, false, s->plays(), 1, gain, gain, false, false});
                    v = &voices_.back();
                } else {
                    double n = static_cast<double>(d->frames());
                    double drift = std::fabs(v->pos - want);
                    if (s->loop) drift = std::min(drift, n - drift);
                    if (drift > kDriftSeconds * d->rate) v->pos = want;
                }
                v->step = d->rate * step_scale;
                v->loop = s->loop;
                v->target = gain;
                v->seen = true;
            }
        }

        auto [it, fresh] = sources_.try_emplace(key);
        SourceState& st = it->second;
        const auto& shots = s->one_shots();
        // A source seen for the first time plays the one-shots it already has.
        if (fresh) st.one_shots_started = s->one_shots_started() - shots.size();
        uint64_t added = s->one_shots_started() - st.one_shots_started;
        size_t take = static_cast<size_t>(std::min<uint64_t>(added, shots.size()));
        for (size_t i = shots.size() - take; i < shots.size(); ++i) {
            const AudioSource::OneShot& o = shots[i];
            const SoundData* d = o.clip ? bank.get(*o.clip) : nullptr;
            if (!d || d->frames() == 0) continue;
            uint64_t number = s->one_shots_started() - (shots.size() - 1 - i);
            double at = std::max(0.0, static_cast<double>(o.clip->length - o.remaining)) * d->rate;
            glm::vec2 g = gain * std::max(0.0f, o.volume);
            voices_.push_back({key, number, d, at, d->rate * step_scale, false, 0,
                               std::max(0.0f, o.volume), g, g, true, false});
        }
        st.one_shots_started = s->one_shots_started();
        st.seen = true;
        // One-shots play out on their own while the source still has any (stop() clears them).
        for (Voice& v : voices_)
            if (v.key == key && v.shot != 0 && !shots.empty()) {
                v.seen = true;
                v.target = gain * v.scale;
                v.step = v.data->rate * step_scale;
            }
    }
    for (Voice& v : voices_)
        if (!v.seen) v.dying = true;
    std::erase_if(sources_, [](const auto& e) { return !e.second.seen; });
}

void Mixer::mix(float* out, size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    for (Voice& v : voices_) {
        const SoundData& d = *v.data;
        double n = static_cast<double>(d.frames());
        glm::vec2 target = v.dying ? glm::vec2(0) : v.target;
        for (size_t i = 0; i < frames; ++i) {
            if (v.pos >= n) {
                if (!v.loop) {
                    v.dying = true;
                    v.gain = {0, 0};
                    break;
                }
                v.pos = std::fmod(v.pos, n);
            }
            size_t a = static_cast<size_t>(v.pos);
            size_t b = a + 1 < d.frames() ? a + 1 : (v.loop ? 0 : a);
            float t = static_cast<float>(v.pos - static_cast<double>(a));
            float l, r;
            if (d.channels == 1) {
                l = r = d.samples[a] + (d.samples[b] - d.samples[a]) * t;
            } else {
                l = d.samples[2 * a] + (d.samples[2 * b] - d.samples[2 * a]) * t;
                r = d.samples[2 * a + 1] + (d.samples[2 * b + 1] - d.samples[2 * a + 1]) * t;
            }
            v.gain += (target - v.gain) * kGainSmoothing;
            out[2 * i] += l * v.gain.x;
            out[2 * i + 1] += r * v.gain.y;
            v.pos += v.step;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.dying && v.gain.x + v.gain.y < 1e-4f; });
    for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace outpost
