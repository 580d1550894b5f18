#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace outpost {

class World;

// A sound by what it strikes: clip "<base>_<material>" ("footstep_wood"), else `base` itself.
// Names are looked up once; a missing one stays missing.
class SurfaceClips {
public:
    const AudioClip* get(World& world, const std::string& base, std::string_view material);

private:
    const AudioClip* find(World& world, const std::string& name);
    std::map<std::string, const AudioClip*, std::less<>> clips_; // nullptr: there is none
};

} // namespace outpost
