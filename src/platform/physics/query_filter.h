#pragma once
#include "platform/engine/layer_mask.h"

namespace outpost {

class Collider;

// What a query may hit. Trigger volumes are left out unless asked for, so that sight lines
// and camera probes pass through them.
struct QueryFilter {
    LayerMask layers = LayerMask::all();
    bool hit_triggers = false;
    // A query that starts from a collider (a character's capsule) skips it and every
    // collider switched off against it.
    const Collider* source = nullptr;
    // Sweeps also stop at distance 0 on a shape they start touching or inside when they
    // move into it, which is what a body standing on the ground needs.
    bool start_contacts = false;
};

} // namespace outpost
