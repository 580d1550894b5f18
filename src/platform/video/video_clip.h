#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/assets.h"

namespace outpost {

// A video by name: length, frame count and frame rate, from data/video/clips.json. There
// are no video files: the window draws a title card for the clip (its optional `title`).
struct VideoClip {
    std::string name;
    double length = 0;
    int64_t frame_count = 0;
    double frame_rate = 30;
    std::string title; // what the window's generated picture of the clip shows
    static std::unique_ptr<VideoClip> load(Assets& assets, std::string_view name, std::string& err);
};

using VideoClipRef = AssetRef<VideoClip>;

} // namespace outpost
