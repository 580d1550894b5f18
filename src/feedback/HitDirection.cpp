/*
 * Watches the running count of hits on the player and, when it changes, has hit_way pick one mark
 * from the camera's pose at that moment. The choice is kept in shown_, so turning afterwards does
 * not move the mark.
 */
#include "feedback/HitDirection.h"

#include <cmath>

#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_writes.h"
#include "platform/visual/combat_traces.h"

namespace outpost {

int hit_way(glm::vec3 eye, glm::vec3 forward, glm::vec3 source, int count) {
    glm::vec2 f{forward.x, forward.z}, to{source.x - eye.x, source.z - eye.z};
    // A source straight above or below has no direction over the ground and counts as ahead.
    if (count <= 0 || glm::length(f) < 1e-6f || glm::length(to) < 1e-6f) return 0;
    // clockwise seen from above: with z ahead and x to the right, right is clockwise
    float angle = std::atan2(f.y * to.x - f.x * to.y, glm::dot(f, to));
    float step = 6.28318531f / static_cast<float>(count);
    int k = static_cast<int>(std::lround(angle / step));
    // With eight ways, a hit from the left is -90 degrees, so k is -2 and wraps to 6.
    return ((k % count) + count) % count;
}

void HitDirection::on_frame() {
    const CombatTraces* t = CombatTraces::of(world());
    if (!t) return;
    if (t->hurts() < seen_) seen_ = 0; // a new scene
    if (t->hurts() != seen_) {
        seen_ = t->hurts();
        const SceneObject* cam = world().main_camera();
        // Cleared first, so a hit from an unknown source does not keep the previous mark.
        shown_ = -1;
        if (t->hurtFromKnown() && cam && !Marks.empty()) {
            const Transform& view = cam->transform();
            shown_ = hit_way(view.position(), view.forward(), t->hurtFrom(),
                             static_cast<int>(Marks.size()));
        }
    }
    bool recent = world().time().time() - t->hurtTime() < Seconds;
    for (size_t i = 0; i < Marks.size(); ++i)
        show(Marks[i], recent && static_cast<int>(i) == shown_);
}

void HitDirection::describe(Describe<HitDirection>& d) {
    d.field("Marks", &HitDirection::Marks).field("Seconds", &HitDirection::Seconds);
}

} // namespace outpost
