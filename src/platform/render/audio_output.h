#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/frontend/mixer.h"

namespace outpost {
class SoundBank;
class World;
} // namespace outpost

namespace outpost::render {

// The sound card: stereo float output fed by a Mixer on SDL's audio thread.
class AudioOutput {
public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool open(std::string& err);
    bool is_open() const { return device_ != 0; }
    // Takes what the world plays now, at the player's volumes: its files are decoded first,
    // then the audio thread waits while the mixer takes the rest.
    void sync(const World& world, SoundBank& bank, const GroupVolumes& volumes = {});
    // Silences the card (the mixer keeps its voices) or lets it play again.
    void set_paused(bool paused);

private:
    static void feed(void* self, uint8_t* stream, int len);
    uint32_t device_ = 0;
    std::unique_ptr<Mixer> mixer_;
};

} // namespace outpost::render
