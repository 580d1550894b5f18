/*
 * Watches the player's distance from the origin across the ground and, past the threshold, shifts
 * the world back, rebuilds navigation and notes the time.
 */
#include "kits/fps/OriginShifter.h"

#include <nlohmann/json.hpp>

#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_world.h"

namespace outpost {

void OriginShifter::on_frame() {
    glm::vec3 p = transform().position();
    glm::vec3 shift(-p.x, 0, -p.z);
    if (!(glm::length(shift) > threshold)) return;
    // Only roots are moved, since children follow their parents. A player at (1200, 5, 0) shifts
    // everything by (-1200, 0, 0); height stays as it is.
    for (const auto& o : world().objects())
        if (!o->is_removed() && !o->transform().parent()) o->transform().translate(shift);
    if (NavWorld* nav = NavWorld::of(world()); nav && nav->has_mesh()) {
        std::string err;
        const SceneData* scene = world().scene_data(world().scene_name(), err);
        nav->rebuild(world(), scene ? scene->settings : nlohmann::json::object());
    }
    lastRecenterTime = world().time().time();
}

void OriginShifter::describe(Describe<OriginShifter>& d) {
    d.field("lastRecenterTime", &OriginShifter::lastRecenterTime)
        .field("threshold", &OriginShifter::threshold);
}

} // namespace outpost
