#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/frontend/master_bus.h"
#include "platform/frontend/sound_stream.h"
#include "platform/frontend/wav.h"

namespace outpost {

class SoundBank;
class World;
struct AudioClip;

// The player's volume of each kind of sound, 0 to 1, under the switches (the sound switch
// still silences all through the listener's volume, the music switch stops the music).
struct GroupVolumes {
    float music = 1;   // clips of the group "music"
    float voices = 1;  // "voice": the spoken lines
    float effects = 1; // everything else
    float of(const AudioClip& clip) const;
};

// Mixes what the world's audio sources play into stereo output. The world's model keeps
// the clock of each sound; the mixer follows it, starting a voice when a source starts or
// restarts its clip or adds a one-shot, and seeking only when the two drift apart, so that
// sound plays on smoothly between frames.
//
// Loudness of a voice: the source's volume (times a one-shot's scale) under the master
// volume of AudioListener; positional sources (spatial_blend towards 1) fade with distance
// to the listener on the main camera by their roll-off, pan to its left or right, grow
// duller with distance (distance_cutoff) and, for one-shots, start as late as sound takes
// to come that far. A one-shot played at a point is heard from there, fully positional.
// Pitch scales playback speed. A one-shot plays its file to the end while its source is
// there and not stopped, however long the clip table says it lasts. Clips play the files of the
// world's scene (AudioClip:: file_in); clips of the group "voice" duck the rest, and the master bus
// limits the sum. Each kind of sound plays at the player's volume for it (GroupVolumes).
class Mixer {
public:
    explicit Mixer(int rate) : rate_(rate), bus_(rate) {}

    // Main thread, while the output runs on: reads and decodes the files of what plays now,
    // which may take long (a big file) and so must not happen while the output waits.
    static void load(const World& world, SoundBank& bank);
    // Main thread, while the output does not run: takes what plays now, of the sounds that
    // load() has decoded (it decodes nothing itself), at the player's volumes.
    void sync(const World& world, const SoundBank& bank, const GroupVolumes& volumes = {});
    // Output thread: writes `frames` interleaved stereo frames.
    void mix(float* out, size_t frames);

    size_t voice_count() const { return voices_.size(); }
    int rate() const { return rate_; }
    const MasterBus& bus() const { return bus_; }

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
        bool line = false;     // a spoken line: ducks the rest
        float lowpass = 1;     // one-pole step of its distance low-pass (1: open)
        glm::vec2 filtered{0}; // the low-pass's state
        bool placed = false;   // a one-shot heard from a point of its own
        float group = 1;       // the player's volume of its kind of sound
        // its own way through a streamed sound (made on the main thread, with the voice)
        std::unique_ptr<SoundStream> stream = nullptr;
        float sample(size_t frame, int channel) {
            return stream ? stream->at(frame, channel)
                          : data->samples[frame * static_cast<size_t>(data->channels) +
                                          static_cast<size_t>(channel)];
        }
    };
    struct SourceState {
        uint64_t one_shots_started = 0;
        uint64_t stops = 0;
        bool seen = false;
    };
    Voice* find(const Key& k, uint64_t shot);

    int rate_;
    MasterBus bus_;
    std::vector<Voice> voices_;
    std::vector<float> lines_, rest_; // the audio thread's buffers, kept in capacity
    std::map<Key, SourceState> sources_;
};

} // namespace outpost
