#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/frontend/input_mapper.h"
#include "platform/frontend/ui_layout.h"

namespace outpost {

class World;

// Touches and clicks on what the ad networks show, taken before the game sees them: a
// full-screen ad takes every one and is closed, through its network, by a press and release
// on its close button; a banner takes those that land on its strip.
class AdTouch {
public:
    // Whether the pointer event was the ads' (then the game must not see it).
    bool pointer(World& world, glm::vec2 window, int64_t id, PointerPhase phase, glm::vec2 pos,
                 Insets cutouts = {});
    void release_all() { held_.clear(); }

private:
    struct Held {
        int64_t id;
        bool on_close;
    };
    std::vector<Held> held_; // pointers that went down on the ads
};

} // namespace outpost
