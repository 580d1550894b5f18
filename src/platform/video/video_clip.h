#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/assets.h"

namespace outpost {

// A video by name: length, frame count and frame rate, from data/video/clips.json.
struct VideoClip {
    std::string name;
    double length = 0;
    int64_t frame_count = 0;
    double frame_rate = 30;
    static std::unique_ptr<VideoClip> load(Assets& assets, std::string_view name, std::string& err);
};

using VideoClipRef = AssetRef<VideoClip>;

} // namespace outpost
