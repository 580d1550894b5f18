/*
 * Records combat events in the world's CombatTraces: a shot, the puff where it struck, or a blast.
 * A shot whose hit is known at once gets both records in one call; a flying bullet keeps the
 * returned number and closes its shot later through end_shot, which adds the puff then. Without a
 * CombatTraces in the world, nothing is recorded.
 */
#include "kits/shot_traces.h"

#include "kits/damage.h"
#include "kits/soldier/SoldierHitBox.h"
#include "platform/engine/world.h"
#include "platform/physics/cast_hit.h"
#include "platform/visual/combat_traces.h"

namespace outpost {

namespace {

void trace_hit(CombatTraces& traces, float now, const CastHit& hit) {
    const SceneObject* o = hit.object.get();
    // Soldiers' hit boxes take no damage of their own: they are bodies all the same.
    bool body =
        o && (o->get_component_in_parent<Damageable>() || o->get_component<SoldierHitBox>());
    Trace t;
    t.kind = body ? TraceKind::Spark : TraceKind::Dust;
    t.time = now;
    t.from = hit.point;
    // For a puff, `to` carries the surface normal, not an end point.
    t.to = hit.normal;
    traces.add(t);
}

} // namespace

uint64_t trace_shot(World& world, glm::vec3 from, glm::vec3 end, const CastHit* hit,
                    SceneObject* gun, float speed) {
    CombatTraces* traces = CombatTraces::of(world);
    if (!traces) return 0;
    float now = world.time().time();
    Trace t;
    t.kind = TraceKind::Shot;
    t.time = now;
    t.from = from;
    t.to = end;
    t.speed = speed;
    t.gun = gun;
    // Taken before the adds, so the number belongs to the shot and not to the puff that may follow
    // it.
    uint64_t shot = traces->written();
    traces->add(t);
    if (hit) trace_hit(*traces, now, *hit);
    return shot;
}

void end_shot(World& world, uint64_t shot, const CastHit& hit) {
    CombatTraces* traces = CombatTraces::of(world);
    if (!traces) return;
    traces->end_shot(shot, hit.point);
    trace_hit(*traces, world.time().time(), hit);
}

void trace_blast(World& world, glm::vec3 at, glm::vec3 surface) {
    CombatTraces* traces = CombatTraces::of(world);
    if (!traces) return;
    Trace t;
    t.kind = TraceKind::Blast;
    t.time = world.time().time();
    t.from = at;
    t.to = surface;
    traces->add(t);
}

} // namespace outpost
