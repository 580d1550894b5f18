/*
 * Applies the stored sound and music switches to the scene and changes them on request. The four
 * ON/OFF methods each write a pref and then run the matching check, which reads it back and sets
 * indicators and audio from it. on_start() runs both checks, so stored settings take effect before
 * any button is pressed.
 */
#include "presentation/SoundManager.h"

#include "flow/SetActive.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/prefs/prefs_store.h"

namespace outpost {

namespace {

constexpr const char* kSoundKey = "sound";
constexpr const char* kMusicKey = "music";

} // namespace

void SoundManager::on_create() {
    instance = this;
}

void SoundManager::on_start() {
    CheckSoundONOFF();
    CheckMusicONOFF();
}

void SoundManager::on_frame() {
    AudioSource* music = Gamemusic.get();
    if (!music) return;
    // Full volume in scene 0, a quarter in scenes 1 and up; a negative index leaves the volume as
    // it was.
    int index = world().scene_index();
    if (index == 0)
        music->volume = 1;
    else if (index >= 1)
        music->volume = 0.25f;
}

void SoundManager::CheckSoundONOFF() {
    bool off = world().prefs().get(kSoundKey) != 0;
    set_active(soundOff, off);
    set_active(soundOn, !off);
    AudioListener::volume = off ? 0.0f : 1.0f;
}

void SoundManager::CheckMusicONOFF() {
    bool off = world().prefs().get(kMusicKey) != 0;
    if (AudioSource* music = Gamemusic.get()) {
        if (off)
            music->stop();
        else
            music->play();
    }
    for (const Ref<AudioSource>& r : stingers) {
        AudioSource* stinger = r.get();
        if (!stinger) continue;
        // Switching music on only lets a stinger start by itself the next time it wakes, whereas
        // Gamemusic plays at once. Switching it off also stops a stinger that is already sounding.
        stinger->play_on_awake = !off;
        if (off) stinger->stop();
    }
    set_active(MusicOff, off);
    set_active(MusicOn, !off);
}

// Stores 1, which the check reads as off: soundOff appears, soundOn goes and the listener's volume
// drops to 0.
void SoundManager::SoundON() {
    world().prefs().set(kSoundKey, 1);
    CheckSoundONOFF();
}

void SoundManager::SoundOFF() {
    world().prefs().set(kSoundKey, 0);
    CheckSoundONOFF();
}

void SoundManager::MusicON() {
    world().prefs().set(kMusicKey, 1);
    CheckMusicONOFF();
}

void SoundManager::MusicOFF() {
    world().prefs().set(kMusicKey, 0);
    CheckMusicONOFF();
}

void SoundManager::BSound() {
    AudioSource* click = buttonsound.get();
    if (!click) return;
    // Only 0 plays and only 1 stops; another stored value, such as 2, leaves the click alone.
    int stored = world().prefs().get(kSoundKey);
    if (stored == 0)
        click->play();
    else if (stored == 1)
        click->stop();
}

void SoundManager::describe(Describe<SoundManager>& d) {
    d.static_field("instance", &SoundManager::instance)
        .field("soundOn", &SoundManager::soundOn)
        .field("soundOff", &SoundManager::soundOff)
        .field("MusicOn", &SoundManager::MusicOn)
        .field("MusicOff", &SoundManager::MusicOff)
        .field("buttonsound", &SoundManager::buttonsound)
        .field("Gamemusic", &SoundManager::Gamemusic)
        .field("stingers", &SoundManager::stingers)
        .op("CheckSoundONOFF", &SoundManager::CheckSoundONOFF)
        .op("CheckMusicONOFF", &SoundManager::CheckMusicONOFF)
        .op("SoundON", &SoundManager::SoundON)
        .op("SoundOFF", &SoundManager::SoundOFF)
        .op("MusicON", &SoundManager::MusicON)
        .op("MusicOFF", &SoundManager::MusicOFF)
        .op("BSound", &SoundManager::BSound);
}

} // namespace outpost
