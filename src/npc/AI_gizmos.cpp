// The perception shapes shown to the level designer.
#include "npc/AI.h"

#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"

namespace outpost {
namespace {

// What line casts hit when no layers are named: everything but the ignore-cast layer.
constexpr uint32_t kDefaultLayers = ~(1u << 2);

// Both ends are set to the centre, so a sphere never carries a stale second point.
DebugShape sphere(glm::vec3 at, glm::vec4 color) {
    DebugShape s;
    s.kind = DebugShape::Kind::Sphere;
    s.from = at;
    s.to = at;
    s.radius = 0.2f;
    s.color = color;
    return s;
}

DebugShape line(glm::vec3 from, glm::vec3 to, glm::vec4 color) {
    DebugShape s;
    s.kind = DebugShape::Kind::Line;
    s.from = from;
    s.to = to;
    s.color = color;
    return s;
}

} // namespace

// Rebuilds the list from nothing on each call, so it shows only the present state. Yellow marks
// the agent's position and the line to its target, red the eye height.
void AI::record_debug_shapes() {
    debugShapes.clear();
    Transform& me = transform();
    glm::vec3 pos = me.position();
    glm::vec3 up = me.up();
    glm::vec3 eye = pos + up * eyeHeight;

    debugShapes.push_back(sphere(pos, debug_color::yellow));
    debugShapes.push_back(sphere(pos + glm::vec3(0, eyeHeight, 0), debug_color::red));

    // Without a physics world this stays false and the sight line is drawn green.
    bool blocked = false;
    if (PhysicsWorld* physics = PhysicsWorld::of(world())) {
        QueryFilter filter;
        // This cast uses the default layers, not searchMask, and does not read targetVisible. The
        // colour can therefore differ from what sight_test() decided.
        filter.layers = LayerMask{kDefaultLayers};
        blocked = physics->line_cast(eye, lastVisibleTargetPosition, filter);
    }
    glm::vec4 sight = blocked ? debug_color::red : debug_color::green;
    debugShapes.push_back(line(eye, lastVisibleTargetPosition, sight));
    debugShapes.push_back(sphere(lastVisibleTargetPosition, sight));

    // Ends where the target is now, while the line above ends at the remembered point; a gap
    // between them shows how far the memory lags.
    if (Transform* t = target.get())
        debugShapes.push_back(line(eye, t->position() + up * targetEyeHeight, debug_color::yellow));

    // Lies 0.6 ahead of the eye to show which way the agent faces.
    debugShapes.push_back(sphere(pos + me.forward() * 0.6f + up * eyeHeight, debug_color::green));
}

} // namespace outpost
