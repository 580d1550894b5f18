#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/engine/world.h"
#include "platform/nav/nav_settings.h"

namespace outpost {

class NavAgent;
class NavCrowd;
class NavMesh;

// The scene's navigation mesh and the crowd that moves its agents. At each scene load the
// mesh is built from the world's static colliders with a navigation role (see NavRole),
// with the scene's "settings": {"navigation": {...}}; a scene without walkable geometry has
// no mesh, and its agents are not on a mesh. Agents move after the frame hooks by the
// frame's game time, so they stand still while game time does.
class NavWorld : public Service {
public:
    NavWorld();
    ~NavWorld() override;

    static NavWorld* of(World& w) { return w.service<NavWorld>(); }

    void scene_loaded(World& w, const SceneData& data) override;
    void after_frame_hooks(World& w) override;

    // Builds the mesh again from the world as it is, with a scene settings object; problems
    // go to the log. Agents in the crowd join the new one where they stand.
    bool rebuild(World& w, const nlohmann::json& scene_settings);

    bool has_mesh() const { return mesh_ != nullptr; }
    NavMesh* mesh() { return mesh_.get(); }
    NavCrowd* crowd() { return crowd_.get(); }
    const NavSettings& settings() const { return settings_; }

    // The nearest point on the mesh within `max_distance` of `p` on each axis.
    bool sample_position(glm::vec3 p, float max_distance, glm::vec3& out) const;
    // Height of the mesh under or over `p`, looking `up` above and `down` below it.
    bool ground_height(glm::vec3 p, float up, float down, float& height) const;
    // Length of the path the mesh gives between two points (no crowd involved).
    bool path_length(glm::vec3 from, glm::vec3 to, float& length) const;

    // --- what agents register with
    void add(NavAgent& a);
    void remove(NavAgent& a);
    const std::vector<NavAgent*>& agents() const { return agents_; }
    int crowd_size() const { return crowd_ ? settings_.max_agents : 0; }

private:
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    NavSettings settings_;
    std::vector<NavAgent*> agents_;
    mutable std::vector<glm::vec3> corners_; // path_length's, kept for its capacity
};

} // namespace outpost
