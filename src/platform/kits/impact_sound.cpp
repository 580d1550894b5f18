/*
 * Plays a hit's sound by the material struck, falling back to the plain base clip, and remembers
 * lookups by name.
 */
#include "platform/kits/impact_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "platform/kits/damage.h"
#include "platform/physics/cast_hit.h"
#include "platform/physics/collider.h"

namespace outpost {

const AudioClip* ImpactSound::clip(World& world, const std::string& name) {
    // Null results are remembered too, so a missing clip is searched for only once.
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::string err; // a missing clip is no fault: the hit is silent
    const AudioClip* c = world.assets().find<AudioClip>(name, err);
    clips_.emplace(name, c);
    return c;
}

void ImpactSound::play(World& world, AudioSource* source, const CastHit& hit, float volume) {
    if (!source || base.empty()) return;
    std::string material;
    if (const Collider* c = hit.collider.get()) material = c->material;
    if (material.empty()) {
        const SceneObject* o = hit.object.get();
        // The collider's own material wins; this applies only when it names none.
        if (o && o->get_component_in_parent<Damageable>()) material = "body";
    }
    // With base "hit" and material "metal", "hit_metal" is tried before "hit".
    const AudioClip* c = material.empty() ? nullptr : clip(world, base + "_" + material);
    if (!c) c = clip(world, base);
    if (c) source->play_one_shot_at(c, hit.point, volume);
}

} // namespace outpost
