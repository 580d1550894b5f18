#pragma once
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace outpost {

class World;

// A sound by what it strikes: clip "<base>_<material>" ("footstep_wood"), else `base` itself.
// Names are looked up once a world (the world's assets keep a missing one missing), so that
// a lookup in play allocates nothing.
class SurfaceClips {
public:
    const AudioClip* get(World& world, const std::string& base, std::string_view material);
    // Loads the variants of `base` for every surface the scene's colliders have (and "body"),
    // once a world: call it when a level's objects are all made (a start hook), so that the
    // first steps and hits in play read no file.
    static void preload(World& world, const std::string& base);

private:
    static const AudioClip* find(World& world, std::string_view name);
};

} // namespace outpost
