// The clip tables, data/audio/clips.json and data/video/clips.json: the input serves as
// both, and every clip it names (and one it may not) is loaded from each.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_data.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/world.h"
#include "platform/video/video_clip.h"

using namespace outpost;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::scratch_data_dir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::as_text(data, size);
    fuzz::put_data_file("audio/clips.json", text);
    fuzz::put_data_file("video/clips.json", text);
    // The names to ask for, found the plain way (no exceptions, a shallow look only).
    std::vector<std::string> names{"shot"};
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end() && names.size() < 8; ++it)
            names.push_back(it.key());
    WorldConfig cfg;
    cfg.data_dir = fuzz::scratch_data_dir();
    World world(cfg);
    for (const std::string& name : names) {
        std::string err;
        std::unique_ptr<AudioClip> a = AudioClip::load(world.assets(), name, err);
        if (!a && err.empty()) __builtin_trap();
        if (a && !(a->length >= 0)) __builtin_trap();
        err.clear();
        std::unique_ptr<VideoClip> v = VideoClip::load(world.assets(), name, err);
        if (!v && err.empty()) __builtin_trap();
    }
    return 0;
}
