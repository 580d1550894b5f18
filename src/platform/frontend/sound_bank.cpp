#include "platform/frontend/sound_bank.h"

#include <utility>

#include "platform/audio/audio_clip.h"
#include "platform/files/whole_file.h"

namespace outpost {

const SoundData* SoundBank::get(const AudioClip& clip, std::string_view scene) {
    const std::string& file = clip.file_in(scene);
    if (auto it = cache_.find(file); it != cache_.end()) return it->second.get();
    std::unique_ptr<SoundData> data;
    std::string err;
    // The name comes from the clip table; it may only name a file in the sound folder.
    if (file.empty()) {
        err = "sound clip '" + clip.name + "' names no file";
    } else if (file.find('/') != std::string::npos || file.find('\\') != std::string::npos ||
               file.find("..") != std::string::npos) {
        err = "sound clip '" + clip.name + "': file '" + file + "' is not a plain file name";
    } else {
        std::string path = folder_ + "/" + file, bytes, why;
        auto d = std::make_unique<SoundData>();
        if (!read_whole_file(path, FileKind::Sound, bytes, why)) {
            err = "sound clip '" + clip.name + "': '" + path + "' " + why;
        } else if (!read_wav(bytes, *d, err)) {
            err = "sound clip '" + clip.name + "': '" + file + "': " + err;
        } else {
            data = std::move(d);
        }
    }
    if (!err.empty()) errors_.push_back(err);
    const SoundData* p = data.get();
    cache_.emplace(file, std::move(data));
    return p;
}

const SoundData* SoundBank::find(const AudioClip& clip, std::string_view scene) const {
    auto it = cache_.find(clip.file_in(scene));
    return it == cache_.end() ? nullptr : it->second.get();
}

void SoundBank::put(const std::string& file, SoundData data) {
    cache_[file] = std::make_unique<SoundData>(std::move(data));
}

std::vector<std::string> SoundBank::take_errors() {
    return std::exchange(errors_, {});
}

} // namespace outpost
