#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frontend/wav.h"

namespace outpost {

struct AudioClip;
class Assets;

// The sounds of clips, read from the clips' files (Ogg Vorbis or WAV) under one folder on
// first use. Most are decoded whole; the long loops of music and the fields' air, which play
// from a scene's first frame, stay compressed and are decoded as they play (SoundStream), so
// that a scene starts without decoding them and holds a fraction of their samples.
class SoundBank {
public:
    explicit SoundBank(std::string folder) : folder_(std::move(folder)) {}
    // Files of the folder that have not arrived yet (Assets: packages) are left silent and
    // read once they come: `assets` says which, with paths below its data folder and the
    // sound folder at `relative` there.
    void wait_for(const Assets* assets, std::string relative) {
        assets_ = assets;
        relative_ = std::move(relative);
    }
    // The clip groups streamed rather than decoded whole (where their files are Vorbis).
    static bool streamed_group(std::string_view group) {
        return group == "music" || group == "ambient";
    }

    // nullptr when the clip has no file or its file cannot be read or decoded; the reason is
    // given once per file through take_errors().
    // `scene` picks the clip's file for that scene (AudioClip::file_in).
    const SoundData* get(const AudioClip& clip, std::string_view scene = {});
    // The clip's sound when get() has decoded it before; nullptr otherwise. Reads nothing.
    const SoundData* find(const AudioClip& clip, std::string_view scene = {}) const;
    // Puts decoded sound in place of a file (tests).
    void put(const std::string& file, SoundData data);
    std::vector<std::string> take_errors();

private:
    std::string folder_;
    const Assets* assets_ = nullptr;
    std::string relative_;
    std::map<std::string, std::unique_ptr<SoundData>, std::less<>> cache_; // nullptr: failed
    std::vector<std::string> errors_;
};

} // namespace outpost
