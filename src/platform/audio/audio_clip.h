#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/assets.h"

namespace outpost {

// A sound by name, with its length; the table is data/audio/clips.json, a map from clip
// name to {"length": seconds, "file": wav file for the window's mixer, "group": what kind of
// sound it is ("voice" lines duck the rest of the mix), "scenes": {scene name: the wav file
// it plays in that scene instead}} (a shot's echo and a footstep differ by battlefield).
struct AudioClip {
    std::string name;
    float length = 0;
    std::string file;
    std::string group;
    std::map<std::string, std::string, std::less<>> scenes;
    // The file to play in the scene of that name.
    const std::string& file_in(std::string_view scene) const {
        auto it = scenes.find(scene);
        return it == scenes.end() ? file : it->second;
    }
    static std::unique_ptr<AudioClip> load(Assets& assets, std::string_view name, std::string& err);
};

using AudioClipRef = AssetRef<AudioClip>;

} // namespace outpost
