#pragma once
#include <glm/glm.hpp>

#include "camera/AimTargets.h"

namespace outpost {

class Transform;
class World;

// The aim assist of a thumb on a touch screen or a gamepad's stick. Low slows the view while
// its centre crosses a foe, so a turn does not run past him; high also pulls the view gently
// toward the body of the foe nearest its centre while the player aims, moves or fires. Only
// foes in sight count (AimTargets), so it never turns toward a friend or through a wall.
class AssistedAim {
public:
    struct Tuning {
        float slow_low = 0.6f; // the turn's share left while crossing a foe, on low
        // and on high, where the pull does part of the holding: slowing as much on top of it
        // fought the player's own corrections (fewer wins for the bot at every pull tried)
        float slow_high = 0.7f;
        float margin = 1.0f;     // degrees beyond a body's edge that still count as on it
        float cone = 7.0f;       // degrees from the view's centre within which high pulls
        float pull_rate = 9.0f;  // per second: the share of the way to the body pulled
        float pull_most = 40.0f; // degrees per second at the most
        float range = 80.0f;     // metres
    };

    // The turn of this frame (degrees of yaw to the right and pitch up) as the assist of
    // `level` (0 off, 1 low, 2 high) leaves it, for a view at `eye` looking along `forward`.
    // `engaged`: the player turns, moves or fires this frame.
    glm::vec2 apply(World& w, const Transform& looker, glm::vec3 eye, glm::vec3 forward, int level,
                    glm::vec2 turn, bool engaged, float dt);

    Tuning tuning;
    bool slowed = false; // code: the last frame's turn was slowed over a foe
    bool pulled = false; // code: the last frame pulled toward a foe

private:
    AimTargets targets_;
};

} // namespace outpost
