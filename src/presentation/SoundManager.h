#pragma once
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace outpost {

template <class T>
class Describe;

// The persistent sound and music switches ("sound" and "music" in the prefs: 0 on, anything
// else off), their indicators, the buttons' click sound and the music volume by scene.
// Nothing is cached: every check reads the store.
class SoundManager : public Component {
public:
    static inline Ref<SoundManager> instance; // the one created last; nothing reads it

    Ref<SceneObject> soundOn;
    Ref<SceneObject> soundOff;
    Ref<SceneObject> MusicOn;
    Ref<SceneObject> MusicOff;
    Ref<AudioSource> buttonsound;
    Ref<AudioSource> Gamemusic;
    // The short pieces of music a panel plays when it shows (a level won or lost): they play
    // only while the music switch is on.
    std::vector<Ref<AudioSource>> stingers;

    void on_create() override;
    void on_start() override;
    void on_frame() override;

    void CheckSoundONOFF();
    void CheckMusicONOFF();
    // The names say which indicator the button shows: SoundON and MusicON switch off.
    void SoundON();
    void SoundOFF();
    void MusicON();
    void MusicOFF();
    void BSound();

    static void describe(Describe<SoundManager>& d);
};

} // namespace outpost
