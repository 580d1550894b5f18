/*
 * Plays the mixer's sound through an SDL audio device. Until open() succeeds, sync() and
 * set_paused() do nothing. After that two threads share the mixer: the caller changes it in sync()
 * under the device lock, and SDL's audio thread reads it in feed(), which SDL calls with that lock
 * held.
 */
#include "platform/render/audio_output.h"

#include <SDL.h>

namespace outpost::render {

AudioOutput::~AudioOutput() {
    // Closing waits for a running feed() to end, so mixer_, destroyed after this body, is no
    // longer in use.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::open(std::string& err) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        err = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOutput::feed;
    want.userdata = this;
    // The rate may be the card's own; format and channels SDL converts for us.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        err = SDL_GetError();
        return false;
    }
    // Built at the rate the card gave, say 44100 for the 48000 asked. The device opens paused, so
    // feed() starts once the mixer exists.
    mixer_ = std::make_unique<Mixer>(have.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::sync(const World& world, SoundBank& bank, const GroupVolumes& volumes) {
    if (!device_) return;
    Mixer::load(world, bank);
    SDL_LockAudioDevice(device_);
    mixer_->sync(world, bank, volumes);
    SDL_UnlockAudioDevice(device_);
}

void AudioOutput::set_paused(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioOutput::feed(void* self, uint8_t* stream, int len) {
    auto* me = static_cast<AudioOutput*>(self);
    // A frame is two floats, 8 bytes: a len of 8192 is 1024 frames.
    size_t frames = static_cast<size_t>(len) / (2 * sizeof(float));
    if (!me->mixer_) {
        SDL_memset(stream, 0, static_cast<size_t>(len));
        return;
    }
    me->mixer_->mix(reinterpret_cast<float*>(stream), frames);
}

} // namespace outpost::render
