#pragma once
#include <string>

#include "kits/surface_clips.h"

namespace outpost {

class AudioSource;
class World;
struct CastHit;

// The sound of a bullet striking what it hit: clip "<base>_<material>" of the hit collider
// ("impact_wood"), "<base>_body" when the collider has no material and belongs to something
// that takes damage, else `base` itself. Sounds only: nothing here changes play.
class ImpactSound {
public:
    std::string base = "impact";

    // Plays it from the hit point through `source`; no clip of that name, nothing.
    void play(World& world, AudioSource* source, const CastHit& hit, float volume = 1);

private:
    SurfaceClips clips_;
};

} // namespace outpost
