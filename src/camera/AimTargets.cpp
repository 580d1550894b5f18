/*
 * Finds the foes near the view's centre and tells what a line from the eye meets first. find
 * gathers tagged soldiers and the registry's agents and hands each one still standing to consider,
 * which drops those out of range, cone or sight and appends the rest to found_ for sorting. The
 * buffers are members reused between calls, so the list find returns holds only until the next
 * find.
 */
#include "camera/AimTargets.h"

#include <algorithm>
#include <cmath>

#include "kits/npc/CharacterHealth.h"
#include "kits/npc/FactionRegistry.h"
#include "kits/soldier/SoldierHealth.h"
#include "npc/AI.h"
#include "platform/engine/world.h"
#include "platform/math/angles.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace outpost {

namespace {

constexpr float kBodyRadius = 0.35f; // metres either side of a body's middle that a shot hits

bool standing_foe(const AI& a) {
    const CharacterHealth* h = a.object().get_component<CharacterHealth>();
    // Faction 1 is the player's own side. An agent with no CharacterHealth counts as alive.
    return a.factionNum != 1 && !a.is_removed() && !(h && h->dead) &&
           a.object().active_in_hierarchy();
}

bool living_soldier(const SceneObject& o) {
    const SoldierHealth* h = o.get_component<SoldierHealth>();
    return !(h && h->dead) && o.active_in_hierarchy();
}

float yaw_of(glm::vec3 v) {
    // Measured from +z toward +x, so (1, 0, 0) gives 90 degrees.
    return glm::degrees(std::atan2(v.x, v.z));
}
float pitch_of(glm::vec3 v) {
    return glm::degrees(std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)));
}

} // namespace

SceneObject* foe_of(SceneObject& hit) {
    // The hit collider may sit deep in a body, so this climbs to the nearest tagged object or
    // agent. That one decides: if it is dead, the answer is nullptr without looking higher.
    for (Transform* t = &hit.transform(); t; t = t->parent()) {
        SceneObject& o = t->object();
        if (o.compare_tag("Enemy")) return living_soldier(o) ? &o : nullptr;
        if (AI* a = o.get_component<AI>()) return standing_foe(*a) ? &o : nullptr;
    }
    return nullptr;
}

glm::vec3 body_middle(const SceneObject& o, std::vector<Collider*>& colliders, glm::vec3* head,
                      bool* has_head) {
    colliders.clear();
    o.get_components_in_children(colliders);
    glm::vec3 sum(0.0f);
    int n = 0;
    bool found_head = false;
    for (Collider* c : colliders) {
        // Triggers and disabled colliders stay out of the mean, so they cannot pull the middle off
        // the solid body.
        if (c->trigger || !c->enabled()) continue;
        glm::vec3 at = c->transform().transform_point(c->center);
        if (c->object().name() == "NeckHead" || c->object().name() == "Head") {
            if (head) *head = at;
            found_head = true;
        }
        sum += at;
        ++n;
    }
    glm::vec3 body =
        n ? sum / static_cast<float>(n) : o.transform().position() + glm::vec3(0, 1.2f, 0);
    if (head && !found_head) *head = body;
    if (has_head) *has_head = found_head;
    return body;
}

LayerMask AimTargets::sight_layers() {
    return AI::sight_layers();
}

bool AimTargets::in_sight(World& w, const Transform& looker, glm::vec3 eye, glm::vec3 point,
                          const Transform& target) {
    PhysicsWorld* physics = PhysicsWorld::of(w);
    glm::vec3 to = point - eye;
    float d = glm::length(to);
    // Without physics nothing can block the view, and a point under a millimetre away gives no
    // usable direction to divide out.
    if (!physics || d < 1e-3f) return true;
    QueryFilter f;
    f.layers = sight_layers();
    physics->ray_cast_all(eye, to / d, d, hits_, f);
    for (const CastHit& h : hits_) {
        const SceneObject* o = h.object.get();
        // Relies on the hits running from near to far: the looker's own parts are passed over, and
        // the first other object settles the answer.
        if (!o || o->transform().is_child_of(looker)) continue;
        return o->transform().is_child_of(target);
    }
    return true;
}

void AimTargets::consider(World& w, SceneObject& foe, const Transform& looker, glm::vec3 eye,
                          glm::vec3 forward, float cone, float range) {
    glm::vec3 body = body_middle(foe, colliders_, nullptr);
    glm::vec3 to = body - eye;
    float d = glm::length(to);
    if (d < 1e-3f || d > range) return;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp.
    float offset = glm::degrees(std::acos(std::clamp(glm::dot(to / d, forward), -1.0f, 1.0f)));
    // The cone is tested first, so a ray is spent only on foes near enough to the centre.
    if (offset > cone || !in_sight(w, looker, eye, body, foe.transform())) return;
    AimTarget t;
    t.object = &foe;
    t.body = body;
    t.distance = d;
    t.offset = offset;
    // At 10 m this is about 2 degrees, at 2 m about 10.
    t.half_width = glm::degrees(std::atan(kBodyRadius / d));
    // The yaw difference has to take the short way round: from 170 to -170 is a turn of 20
    // degrees, not -340.
    t.turn = {delta_angle(yaw_of(forward), yaw_of(to)), pitch_of(to) - pitch_of(forward)};
    found_.push_back(t);
}

const std::vector<AimTarget>& AimTargets::find(World& w, const Transform& looker, glm::vec3 eye,
                                               glm::vec3 forward, float cone, float range) {
    found_.clear();
    // A zero vector cannot be normalized, and consider needs a unit forward for its dot product.
    if (glm::length(forward) < 1e-6f) return found_;
    forward = glm::normalize(forward);
    tagged_.clear();
    w.find_all_with_tag("Enemy", tagged_);
    for (SceneObject* o : tagged_)
        if (living_soldier(*o)) consider(w, *o, looker, eye, forward, cone, range);
    // While the reference is empty, every call searches the world again.
    if (!registry_) registry_ = w.find_component<FactionRegistry>();
    if (FactionRegistry* r = registry_.get())
        for (const Ref<AI>& a : r->agentList)
            if (AI* agent = a.get(); agent && standing_foe(*agent))
                consider(w, agent->object(), looker, eye, forward, cone, range);
    std::sort(found_.begin(), found_.end(),
              [](const AimTarget& a, const AimTarget& b) { return a.offset < b.offset; });
    return found_;
}

SceneObject* AimTargets::first_along(World& w, const Transform& looker, glm::vec3 eye,
                                     glm::vec3 dir, float range, LayerMask layers) {
    PhysicsWorld* physics = PhysicsWorld::of(w);
    // Written as a negation so that a NaN range is turned away too.
    if (!physics || glm::length(dir) < 1e-6f || !(range > 0)) return nullptr;
    QueryFilter f;
    f.layers = layers;
    physics->ray_cast_all(eye, glm::normalize(dir), range, hits_, f);
    for (const CastHit& h : hits_) {
        SceneObject* o = h.object.get();
        if (o && !o->transform().is_child_of(looker)) return o;
    }
    return nullptr;
}

SceneObject* AimTargets::foe_along(World& w, const Transform& looker, glm::vec3 eye, glm::vec3 dir,
                                   float range, LayerMask layers) {
    SceneObject* first = first_along(w, looker, eye, dir, range, layers);
    return first ? foe_of(*first) : nullptr;
}

bool AimTargets::friend_along(World& w, const Transform& looker, glm::vec3 eye, glm::vec3 dir,
                              float range, LayerMask layers) {
    SceneObject* first = first_along(w, looker, eye, dir, range, layers);
    // With nothing hit the loop never runs; otherwise the nearest agent up the hierarchy decides.
    for (Transform* t = first ? &first->transform() : nullptr; t; t = t->parent())
        if (AI* a = t->object().get_component<AI>()) return a->factionNum == 1 && !a->is_removed();
    return false;
}

} // namespace outpost
