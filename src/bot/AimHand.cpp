/*
 * Turns the exact point to hit into the point a fallible hand aims at. The eye's trailing position
 * is kept in world space and the error in degrees, so the same error misses by more at a longer
 * range. Both carry over from call to call, and a fresh foe resets them.
 */
#include "bot/AimHand.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "bot/LookHand.h"

namespace outpost::bot {

namespace {

constexpr double kWobblePeriod = 0.4; // seconds between two turns of a wandering aim

// The view's forward direction for the given angles.
glm::vec3 forward_of(ViewAngles a) {
    float y = glm::radians(a.yaw), p = glm::radians(a.pitch);
    return {std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)};
}

// Seeds the hand's own generator from the bot's seed, apart from its other draws.
uint64_t slips_seed(uint64_t seed) {
    return seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull;
}

} // namespace

AimHand::AimHand(uint64_t seed, const SkillParams& skill)
    : skill_(skill), slips_(slips_seed(seed)) {}

glm::vec3 AimHand::aimed_at(double now, float dt, glm::vec3 eye, glm::vec3 point, bool fresh,
                            bool settling) {
    // Leaves before any draw from slips_, so a hand without slips never advances its generator.
    if (skill_.aim_error <= 0 && skill_.aim_wobble <= 0 && skill_.tracking_lag <= 0) return point;
    if (fresh) {
        trailed_ = point;
        float a = slips_.range(0.0f, glm::two_pi<float>());
        aim_off_ = glm::vec2(std::cos(a), std::sin(a)) * skill_.aim_error;
        wobble_to_ = glm::vec2(0.0f);
        next_wobble_ = now + kWobblePeriod;
    } else if (skill_.tracking_lag > 0) {
        // With a lag of 0.2 s and a dt of 0.05 s the eye closes a quarter of the gap; the cap at 1
        // stops a long frame from overshooting.
        trailed_ += (point - trailed_) * std::min(1.0f, dt / skill_.tracking_lag);
    } else {
        trailed_ = point;
    }
    if (settling) {
        if (now >= next_wobble_ && skill_.aim_wobble > 0) {
            float a = slips_.range(0.0f, glm::two_pi<float>());
            wobble_to_ = glm::vec2(std::cos(a), std::sin(a)) * skill_.aim_wobble;
            next_wobble_ = now + kWobblePeriod;
        }
        // Until the first wobble turn the target is zero, so the first error shrinks towards a
        // true aim.
        float k = skill_.aim_settle > 0 ? std::min(1.0f, dt / skill_.aim_settle) : 1.0f;
        aim_off_ += (wobble_to_ - aim_off_) * k;
    }
    ViewAngles at = angles_of(trailed_ - eye);
    at.yaw += aim_off_.x;
    at.pitch += aim_off_.y;
    return eye + forward_of(at) * glm::distance(eye, trailed_);
}

} // namespace outpost::bot
