/*
 * Adjusts one frame's turn in two steps: it is scaled down while the view is over a foe, then on
 * high a limited pull toward the nearest one is added. The pull comes second, so the slowing does
 * not weaken it.
 */
#include "kits/fps/AssistedAim.h"

#include <algorithm>
#include <cmath>

namespace outpost {

glm::vec2 AssistedAim::apply(World& w, const Transform& looker, glm::vec3 eye, glm::vec3 forward,
                             int level, glm::vec2 turn, bool engaged, float dt) {
    // Cleared before the early returns, so the flags never carry over from an earlier frame.
    slowed = pulled = false;
    if (level <= 0) return turn;
    const auto& found = targets_.find(w, looker, eye, forward, tuning.cone, tuning.range);
    if (found.empty()) return turn;
    const AimTarget& near = found.front();
    // On a foe: the view's centre over any part of him (a head seen close), or near his middle.
    bool over =
        near.offset <= near.half_width + tuning.margin ||
        targets_.foe_along(w, looker, eye, forward, tuning.range, AimTargets::sight_layers());
    if (over) {
        turn *= level >= 2 ? tuning.slow_high : tuning.slow_low;
        slowed = true;
    }
    if (level >= 2 && engaged && dt > 0) {
        float share = 1 - std::exp(-tuning.pull_rate * dt);
        glm::vec2 pull = near.turn * share;
        // At 60 frames a second the share is about 0.14 and the limit 0.67 degrees, so a foe 5
        // degrees off would pull 0.70 and is cut to 0.67.
        float most = tuning.pull_most * dt;
        if (float len = glm::length(pull); len > most) pull *= most / len;
        turn += pull;
        pulled = glm::length(pull) > 0;
    }
    return turn;
}

} // namespace outpost
