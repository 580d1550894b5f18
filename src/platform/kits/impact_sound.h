#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"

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
    const AudioClip* clip(World& world, const std::string& name);
    std::map<std::string, const AudioClip*, std::less<>> clips_; // nullptr: there is none
};

} // namespace outpost
