/*
 * Rebuilds, on each call of look, the list of enemies a player could notice, and picks the closest
 * agent that can be recruited. Candidates come from the "Enemy" tag and from the agent list; add
 * measures each one and keeps it only if it is in view, on the minimap or heard. The searches at
 * the end read that list, so the pointers they return hold only until the next look clears it.
 */
#include "bot/Foes.h"

#include <cmath>

#include "bot/Agents.h"
#include "camera/AimTargets.h"
#include "kits/minimap/MinimapIcon.h"
#include "kits/soldier/SoldierHealth.h"
#include "npc/AI.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace outpost::bot {

namespace {

bool belongs_to(const SceneObject* hit, const SceneObject* owner) {
    return hit && owner && hit->transform().is_child_of(owner->transform());
}

// Whether a hit object is part of a living enemy soldier or a standing hostile agent.
bool part_of_foe(const SceneObject* hit) {
    if (!hit) return false;
    // The nearest ancestor tagged "Enemy" settles it: a dead soldier gives false at once, so a
    // body in the line of fire blocks the shot.
    for (const Transform* t = &hit->transform(); t; t = t->parent())
        if (t->object().compare_tag("Enemy")) return !looks_dead(t->object());
    const AI* a = agent_of(*hit);
    return a && hostile_agent(*a);
}

} // namespace

bool looks_dead(const SceneObject& o) {
    const SoldierHealth* h = o.get_component<SoldierHealth>();
    // An object without the health component counts as alive.
    return h && h->dead;
}

bool heard(const SceneObject& o, glm::vec3 ear, std::vector<AudioSource*>& scratch) {
    scratch.clear();
    o.get_components_in_children(scratch);
    for (const AudioSource* a : scratch)
        if ((!a->one_shots().empty() || a->playing) &&
            glm::distance(ear, a->transform().position()) <= a->max_distance)
            return true;
    return false;
}

bool on_minimap(const SceneObject& o, glm::vec2 half_map) {
    const MinimapIcon* icon = o.get_component<MinimapIcon>();
    // The edges count as inside: with a half width of 100, an icon at -100 shows and one at 101
    // does not.
    return icon && icon->shown && std::fabs(icon->mapPosition.x) <= half_map.x &&
           std::fabs(icon->mapPosition.y) <= half_map.y;
}

const CastHit* FoeSight::first_other_hit(World& w, glm::vec3 from, glm::vec3 to,
                                         const SceneObject* a, const SceneObject* b) {
    PhysicsWorld* physics = PhysicsWorld::of(w);
    glm::vec3 d = to - from;
    float len = glm::length(d);
    // Null reads as nothing in the way, so without a physics world, or over less than a
    // millimetre, the line counts as clear.
    if (!physics || len < 1e-3f) return nullptr;
    physics->ray_cast_all(from, d, len, hits_);
    // Taking the first match relies on the hits being ordered along the ray.
    for (const CastHit& h : hits_) {
        const SceneObject* o = h.object.get();
        if (!belongs_to(o, a) && !belongs_to(o, b)) return &h;
    }
    return nullptr;
}

bool FoeSight::clear_line(World& w, glm::vec3 from, glm::vec3 to, const SceneObject* a,
                          const SceneObject* b) {
    return !first_other_hit(w, from, to, a, b);
}

bool FoeSight::shootable(World& w, glm::vec3 from, glm::vec3 to, const SceneObject& player) {
    const CastHit* h = first_other_hit(w, from, to, &player, nullptr);
    // Another soldier in the way is as good a target.
    return !h || part_of_foe(h->object.get());
}

void FoeSight::add(World& w, SceneObject& o, const SceneObject& player, glm::vec3 eye,
                   const Camera* view) {
    Foe f;
    f.object = &o;
    f.body = body_middle(o, colliders_, &f.head, &f.has_head);
    f.distance = glm::distance(eye, f.body);
    if (view) {
        glm::vec3 v = view->world_to_viewport(f.body);
        bool on_screen =
            v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && v.z < view->far_clip;
        // The ray is cast only for a body already on screen; a body at viewport height 1.2 costs
        // none.
        f.in_view = on_screen && shootable(w, eye, f.body, player);
    }
    f.on_map = on_minimap(o, half_map_);
    // Sound is the last resort, so the two flags above must be set first.
    f.heard = !f.in_view && !f.on_map && heard(o, eye, sources_);
    if (f.in_view || f.on_map || f.heard) foes_.push_back(f);
}

void FoeSight::look(World& w, const SceneObject& player, glm::vec3 eye, const Camera* view,
                    glm::vec2 half_map) {
    half_map_ = half_map;
    foes_.clear();
    tagged_.clear();
    w.find_all_with_tag("Enemy", tagged_);
    for (SceneObject* o : tagged_)
        if (!looks_dead(*o)) add(w, *o, player, eye, view);
    agents_.clear();
    agent_list_.list(w, agents_);
    friend_ = nullptr;
    float friend_distance = 0;
    for (AI* a : agents_) {
        if (hostile_agent(*a)) {
            add(w, a->object(), player, eye, view);
        } else if (recruitable_agent(*a)) {
            float d = glm::distance(eye, a->transform().position());
            // Distance alone decides, so the friend may be behind a wall; on a tie the earlier one
            // stays.
            if (!friend_ || d < friend_distance) {
                friend_ = &a->object();
                friend_distance = d;
            }
        }
    }
}

const Foe* FoeSight::nearest_in_view() const {
    const Foe* best = nullptr;
    for (const Foe& f : foes_)
        if (f.in_view && (!best || f.distance < best->distance)) best = &f;
    return best;
}

// Foes known only by sound count here too.
const Foe* FoeSight::nearest() const {
    const Foe* best = nullptr;
    for (const Foe& f : foes_)
        if (!best || f.distance < best->distance) best = &f;
    return best;
}

// Foes are remade on every look, so a target kept across frames is matched by its object.
const Foe* FoeSight::find(const SceneObject* o) const {
    for (const Foe& f : foes_)
        if (f.object.get() == o) return &f;
    return nullptr;
}

} // namespace outpost::bot
