#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frontend/wav.h"

namespace outpost {

struct AudioClip;

// The decoded sounds of clips, read from the clips' files under one folder on first use.
class SoundBank {
public:
    explicit SoundBank(std::string folder) : folder_(std::move(folder)) {}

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
    std::map<std::string, std::unique_ptr<SoundData>, std::less<>> cache_; // nullptr: failed
    std::vector<std::string> errors_;
};

} // namespace outpost
