#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/pool_containers.h"

namespace outpost {

template <class T>
class Describe;

// Which clip of the model plays for one animation state. `state` is what the game sets: a
// bool parameter or a state of an Animator on the object or above it, a clip of a
// ClipPlayer there, a bool field of a component there ("SoldierHealth.dead"), a number
// field there, which counts as on for one play of the clip after each time it falls
// ("SoldierHealth.health": a flinch on each hit), the object's own movement: "moving"
// (0.2 m/s or more over the ground), "running" (2.5 m/s), or "shown": on for one play of the
// clip from when the model comes into view (a gun taken in hand is raised).
// `ground_speed` (metres a second the clip's feet cover at rate 1) makes a walk or run play as fast
// as the object moves; 0 plays it at rate 1. A clip that does not loop holds its last pose (a death
// stays on the ground).
struct ModelClipMap {
    PoolString state;
    PoolString clip;
    float ground_speed = 0;
    bool loop = true;
    static void describe(Describe<ModelClipMap>& d);
};

// What an object looks like as a model file (`asset`, a .glb or .gltf below the data folder)
// drawn in the object's local space, its colours times `tint`. The first entry of `clips`
// whose state is on plays (so the list is in order of precedence), cross-faded over `fade`
// seconds; with none on, the last entry (the pose at rest). `turn` (degrees a second) turns the
// drawing about the upright line through the model's middle, as a shop's display does; the
// object itself stays where it is. `near_fade` (metres, 0 for never) fades the drawing out
// as the camera that draws it comes within that distance of the object (a friend following
// close behind a first-person view never fills it); only the drawing fades, what cameras and
// casts find is untouched. A `first_person_fov` above 0 (degrees, vertical) draws the model as
// what the eye holds: with that field of view whatever the camera's, and in front of
// everything else, so that a gun in hand never goes into a wall. Switching the component off
// hides the model.
class Model : public Component {
public:
    PoolString asset;
    glm::vec4 tint{1.0f};
    bool casts_shadow = true;
    PoolVector<ModelClipMap> clips;
    float fade = 0.15f;
    float turn = 0;
    float near_fade = 0;
    float first_person_fov = 0;

    static void describe(Describe<Model>& d);
};

} // namespace outpost
