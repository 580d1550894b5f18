/*
 * Chooses an impact clip by the hit collider's material and plays it once at the hit point, doing
 * nothing without a source or a base name.
 */
#include "kits/impact_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "kits/damage.h"
#include "platform/physics/cast_hit.h"
#include "platform/physics/collider.h"

namespace outpost {

void ImpactSound::play(World& world, AudioSource* source, const CastHit& hit, float volume) {
    if (!source || base.empty()) return;
    std::string_view material;
    if (const Collider* c = hit.collider.get()) material = c->material;
    if (material.empty()) {
        // Reached only without a material, so a damageable object whose collider names one keeps
        // that material's sound.
        const SceneObject* o = hit.object.get();
        if (o && o->get_component_in_parent<Damageable>()) material = "body";
    }
    if (const AudioClip* c = clips_.get(world, base, material))
        source->play_one_shot_at(c, hit.point, volume);
}

} // namespace outpost
