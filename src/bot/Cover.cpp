/*
 * Probes sixteen directions on each of four widening rings, snaps each probe to the navigation
 * mesh and casts a line from each threat's eye to crouched head height there.
 */
#include "bot/Cover.h"

#include <cmath>

#include "bot/Foes.h"
#include "platform/nav/nav_world.h"

namespace outpost::bot {

namespace {
constexpr float kCrouchedHead = 1.0f;
constexpr float kRings[] = {2.0f, 3.5f, 5.0f, 7.0f};
constexpr int kDirections = 16;
} // namespace

bool find_cover(World& w, NavWorld& nav, FoeSight& sight, const SceneObject& player, glm::vec3 from,
                std::span<const glm::vec3> threat_eyes, glm::vec3& out) {
    // With no eyes to test, every spot would pass as hidden.
    if (threat_eyes.empty()) return false;
    for (float r : kRings) {
        float best = -1;
        for (int i = 0; i < kDirections; ++i) {
            float a = glm::two_pi<float>() * static_cast<float>(i) / kDirections;
            glm::vec3 probe = from + glm::vec3(std::sin(a), 0, std::cos(a)) * r;
            glm::vec3 spot;
            if (!nav.sample_position(probe, 1.0f, spot)) continue;
            glm::vec3 head = spot + glm::vec3(0, kCrouchedHead, 0);
            bool hidden = true;
            for (glm::vec3 eye : threat_eyes)
                if (sight.clear_line(w, eye, head, &player, nullptr)) {
                    hidden = false;
                    break;
                }
            // Measured from the snapped spot, since snapping can shift a probe nearer or farther
            // than its ring.
            float d = glm::distance(spot, from);
            if (hidden && (best < 0 || d < best)) {
                best = d;
                out = spot;
            }
        }
        // A ring that yields a hidden spot ends the search, sparing the outer rings' casts.
        if (best >= 0) return true;
    }
    return false;
}

} // namespace outpost::bot
