#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>

namespace outpost {

class SoundBank;
class World;
struct SoundData;

// Mixes what the world's audio sources play into stereo output. The world's model keeps
// the clock of each sound; the mixer follows it, starting a voice when a source starts or
// restarts its clip or adds a one-shot, and seeking only when the two drift apart, so that
// sound plays on smoothly between frames.
//
// Loudness of a voice: the source's volume (times a one-shot's scale) under the master
// volume of AudioListener; positional sources (spatial_blend towards 1) fade with distance
// to the listener on the main camera by their roll-off, and pan to its left or right.
// Pitch scales playback speed.
class Mixer {
public:
    explicit Mixer(int rate) : rate_(rate) {}

    // Main thread, while the output does not run: takes what plays now.
    void sync(const World& world, SoundBank& bank);
    // Output thread: writes `frames` interleaved stereo frames.
    void mix(float* out, size_t frames);

    size_t voice_count() const { return voices_.size(); }
    int rate() const { return rate_; }

private:
    struct Key {
        uint64_t object;
        uint32_t ordinal; // among the object's audio sources
        auto operator<=>(const Key&) const = default;
    };
    struct Voice {
        Key key;
        uint64_t shot; // 0: the source's own clip; else the one-shot's number
        const SoundData* data;
        double pos;  // in the sound's frames
        double step; // sound frames per output frame
        bool loop;
        uint64_t plays;
        float scale; // a one-shot's volume scale
        glm::vec2 gain;
        glm::vec2 target;
        bool seen;
        bool dying;
    };
    struct SourceState {
        uint64_t one_shots_started = 0;
        bool seen = false;
    };
    Voice* find(const Key& k, uint64_t shot);

    int rate_;
    std::vector<Voice> voices_;
    std::map<Key, SourceState> sources_;
};

} // namespace outpost
