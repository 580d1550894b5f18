/*
 * Loads sounds on first request and keeps them by file name, failures included. get() reads and
 * decodes, find() only looks, and errors gather in a list until take_errors() empties it.
 */
#include "platform/frontend/sound_bank.h"

#include <utility>

#include "platform/audio/audio_clip.h"
#include "platform/engine/assets.h"
#include "platform/files/whole_file.h"
#include "platform/frontend/vorbis.h"

namespace outpost {

// Clips that share a file share one entry, so the group of the clip that asks first decides
// whether that file is streamed.
const SoundData* SoundBank::get(const AudioClip& clip, std::string_view scene) {
    const std::string& file = clip.file_in(scene);
    if (auto it = cache_.find(file); it != cache_.end()) return it->second.get();
    // Returns before anything is cached, so a later call tries the file again.
    if (assets_ && assets_->not_here_yet(relative_ + "/" + file)) return nullptr;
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
        } else {
            // The text is shared because a streamed sound goes on decoding from these bytes after
            // this call.
            auto text = std::make_shared<const std::string>(std::move(bytes));
            bool ok = streamed_group(clip.group) && is_vorbis(*text)
                          ? open_vorbis_stream(text, *d, err)
                          : read_sound(*text, *d, err);
            if (ok)
                data = std::move(d);
            else
                err = "sound clip '" + clip.name + "': '" + file + "': " + err;
        }
    }
    if (!err.empty()) errors_.push_back(err);
    const SoundData* p = data.get();
    // A failure is stored as nullptr, so the file is not read again and its error is not repeated.
    cache_.emplace(file, std::move(data));
    return p;
}

// nullptr stands for both a file not asked for yet and one that failed.
const SoundData* SoundBank::find(const AudioClip& clip, std::string_view scene) const {
    auto it = cache_.find(clip.file_in(scene));
    return it == cache_.end() ? nullptr : it->second.get();
}

void SoundBank::put(const std::string& file, SoundData data) {
    // Replaces a cached failure too; pointers handed out earlier for this file end here.
    cache_[file] = std::make_unique<SoundData>(std::move(data));
}

std::vector<std::string> SoundBank::take_errors() {
    return std::exchange(errors_, {});
}

} // namespace outpost
