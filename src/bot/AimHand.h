#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "bot/SkillParams.h"
#include "platform/engine/random.h"

namespace outpost::bot {

// Where a person's hand puts the sights on a foe: the eye trails a moving foe, the first aim
// at a new one lands off and settles, and a settled aim keeps wandering a little. Its draws
// come from a generator of its own, apart from the bot's other choices, so that a skill
// without slips draws the same numbers as one that never had them. The expert's hand makes
// no slips and draws nothing.
class AimHand {
public:
    AimHand(uint64_t seed, const SkillParams& skill);

    // Where it aims at a foe whose `point` it means to hit, seen from `eye`. `fresh`: a new
    // foe, on which the first aim lands off; `settling`: the bot has taken in the foe and
    // its error falls off.
    glm::vec3 aimed_at(double now, float dt, glm::vec3 eye, glm::vec3 point, bool fresh,
                       bool settling);

private:
    SkillParams skill_;
    Random slips_;
    glm::vec3 trailed_{0.0f};   // where the eye follows the foe, behind it when it moves
    glm::vec2 aim_off_{0.0f};   // degrees of yaw and pitch the aim is off
    glm::vec2 wobble_to_{0.0f}; // where the wandering aim is drifting to
    double next_wobble_ = 0;
};

} // namespace outpost::bot
