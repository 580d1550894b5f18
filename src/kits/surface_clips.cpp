#include "kits/surface_clips.h"

#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace outpost {

const AudioClip* SurfaceClips::find(World& world, std::string_view name) {
    bool seen = false;
    if (const AudioClip* c = world.assets().seen<AudioClip>(name, seen); seen) return c;
    std::string err; // a missing clip is no fault: the sound falls back, or is silent
    return world.assets().find<AudioClip>(name, err);
}

const AudioClip* SurfaceClips::get(World& world, const std::string& base,
                                   std::string_view material) {
    if (base.empty()) return nullptr;
    if (!material.empty()) {
        static std::string name; // reused: the game is single-threaded and this never nests
        name.assign(base);
        name += '_';
        name += material;
        if (const AudioClip* c = find(world, name)) return c;
    }
    return find(world, base);
}

void SurfaceClips::preload(World& world, const std::string& base) {
    static std::string key; // reused, as in get
    key.assign("surface clips ");
    key += base;
    if (base.empty() || !world.assets().first_time(key)) return;
    SurfaceClips clips;
    clips.get(world, base, "body");
    if (PhysicsWorld* physics = PhysicsWorld::of(world))
        for (const Collider* c : physics->colliders()) clips.get(world, base, c->material);
}

} // namespace outpost
