#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/assets.h"

namespace outpost {

// A sound by name, with its length; the table is data/audio/clips.json, a map from clip
// name to {"length": seconds, "file": wav file for the window's mixer}.
struct AudioClip {
    std::string name;
    float length = 0;
    std::string file;
    static std::unique_ptr<AudioClip> load(Assets& assets, std::string_view name, std::string& err);
};

using AudioClipRef = AssetRef<AudioClip>;

} // namespace outpost
