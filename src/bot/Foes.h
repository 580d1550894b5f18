#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "bot/Agents.h"
#include "platform/engine/ref.h"
#include "platform/physics/cast_hit.h"

namespace outpost {
class AI;
class AudioSource;
class Camera;
class Collider;
class SceneObject;
class World;
} // namespace outpost

namespace outpost::bot {

// An enemy as the player can know it: a soldier, or an agent of the other side.
struct Foe {
    Ref<SceneObject> object;
    glm::vec3 body{0.0f}; // the middle of what can be hit of it
    glm::vec3 head{0.0f}; // its head, or its body when no head shows
    bool has_head = false;
    float distance = 0;   // from the player's eyes
    bool in_view = false; // on screen, with nothing in between
    bool on_map = false;  // its icon is on the minimap
    bool heard = false;   // out of sight, but its gun was just heard
};

// What the player knows of the enemies in a level: the minimap shows where the living ones
// are within its frame, gunfire gives away those out of sight, and the view shows which of
// them can be shot now.
class FoeSight {
public:
    // `player` is the player's root object: its own colliders never block its view.
    // `half_map` is half the minimap's size in interface units (0 without a minimap).
    void look(World& w, const SceneObject& player, glm::vec3 eye, const Camera* view,
              glm::vec2 half_map);
    const std::vector<Foe>& foes() const { return foes_; }
    // The nearest foe in view, or nullptr.
    const Foe* nearest_in_view() const;
    // The nearest foe on the minimap, or nullptr.
    const Foe* nearest() const;
    // The nearest friend who would follow on the use action, or nullptr.
    SceneObject* recruit() const { return friend_.get(); }
    // The foe made from `o`, or nullptr when it is no longer one.
    const Foe* find(const SceneObject* o) const;

    // Whether the straight line from `from` to `to` meets nothing but what belongs to
    // `a` or `b` (either may be null).
    bool clear_line(World& w, glm::vec3 from, glm::vec3 to, const SceneObject* a,
                    const SceneObject* b);

    // Whether a shot from `from` toward `to` would meet a living enemy before anything else
    // (nothing at all counts too: the enemy may stand right behind the end).
    bool shootable(World& w, glm::vec3 from, glm::vec3 to, const SceneObject& player);

private:
    // The first thing the line from `from` to `to` meets that belongs to neither `a` nor
    // `b`, or nullptr; it lives until the next cast.
    const CastHit* first_other_hit(World& w, glm::vec3 from, glm::vec3 to, const SceneObject* a,
                                   const SceneObject* b);
    void add(World& w, SceneObject& o, const SceneObject& player, glm::vec3 eye,
             const Camera* view);

    std::vector<SceneObject*> tagged_;
    std::vector<Foe> foes_;
    CastHits hits_;
    std::vector<Collider*> colliders_;
    glm::vec2 half_map_{0.0f};
    std::vector<AI*> agents_;
    AgentList agent_list_;
    std::vector<AudioSource*> sources_;
    Ref<SceneObject> friend_;
};

// Whether the object looks like a fallen soldier: the kit's health says it died.
bool looks_dead(const SceneObject& o);
// Whether a sound of the object (a shot) reaches `ear`.
bool heard(const SceneObject& o, glm::vec3 ear, std::vector<AudioSource*>& scratch);
// Whether the minimap, `half_map` from its centre to its edges, shows the object's icon.
bool on_minimap(const SceneObject& o, glm::vec2 half_map);

} // namespace outpost::bot
