#include "platform/kits/surface_clips.h"

#include "platform/engine/world.h"

namespace outpost {

const AudioClip* SurfaceClips::find(World& world, const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::string err; // a missing clip is no fault: the sound falls back, or is silent
    const AudioClip* c = world.assets().find<AudioClip>(name, err);
    clips_.emplace(name, c);
    return c;
}

const AudioClip* SurfaceClips::get(World& world, const std::string& base,
                                   std::string_view material) {
    if (base.empty()) return nullptr;
    const AudioClip* c =
        material.empty() ? nullptr : find(world, base + "_" + std::string(material));
    return c ? c : find(world, base);
}

} // namespace outpost
