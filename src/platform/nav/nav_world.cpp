/*
 * Owns a scene's navigation mesh and crowd and lists the agents that use them. A scene load or a
 * rebuild drops both, makes them again from the gathered geometry and lets the listed agents join
 * anew. In a frame the agents' before_step runs first, then the crowd's update, then their
 * after_step. The list holds plain pointers and each agent stores its own slot in it, so the two
 * must change together.
 */
#include "platform/nav/nav_world.h"

#include <nlohmann/json.hpp>

#include "platform/engine/scene_data.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh.h"

namespace outpost {

NavWorld::NavWorld() = default;

NavWorld::~NavWorld() {
    // An agent that outlives this object must not keep a pointer to it; a slot of -1 also makes a
    // later remove return at once.
    for (NavAgent* a : agents_) {
        a->index_ = -1;
        a->slot_ = -1;
        a->nav_ = nullptr;
    }
}

void NavWorld::scene_loaded(World& w, const SceneData& data) {
    rebuild(w, data.settings);
}

bool NavWorld::rebuild(World& w, const nlohmann::json& scene_settings) {
    for (NavAgent* a : agents_) a->index_ = -1; // the old crowd goes with its mesh
    // The crowd refers to the mesh it was made from, so it goes first.
    crowd_.reset();
    mesh_.reset();

    std::vector<std::string> errors;
    read_nav_settings(scene_settings, settings_, errors);
    for (const std::string& e : errors) w.log().write("error: navigation: " + e);
    NavGeometry geo;
    gather_nav_geometry(w, geo);
    if (geo.has_ground()) {
        std::string err;
        mesh_ = NavMesh::build(geo, settings_, err);
        if (!mesh_) w.log().write("error: navigation: " + err);
    }
    if (mesh_) {
        crowd_ = NavCrowd::create(*mesh_, settings_.max_agents, settings_.max_agent_radius());
        if (!crowd_)
            w.log().write("error: navigation: out of memory for a crowd of " +
                          std::to_string(settings_.max_agents));
        else // agents spawned in play then join without growing the list
            agents_.reserve(static_cast<size_t>(settings_.max_agents));
    }
    // Runs even when the build failed, so no agent keeps a target from the old mesh.
    for (NavAgent* a : agents_) {
        a->has_target_ = false;
        a->join_tried_ = false;
        a->join(a->feet());
    }
    return mesh_ != nullptr;
}

void NavWorld::after_frame_hooks(World& w) {
    float dt = w.time().delta;
    // This runs on frames without a crowd or game time too; only the update and after_step are
    // skipped.
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->before_step();
    // A step of 0 would still let agents push each other apart.
    if (!(dt > 0) || !crowd_) return;
    crowd_->update(dt);
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->after_step(dt);
}

void NavWorld::add(NavAgent& a) {
    if (a.slot_ >= 0) return;
    a.nav_ = this;
    a.slot_ = static_cast<int>(agents_.size());
    agents_.push_back(&a);
}

void NavWorld::remove(NavAgent& a) {
    if (a.slot_ < 0) return;
    a.leave();
    size_t i = static_cast<size_t>(a.slot_);
    // The last agent fills the gap: removing slot 1 of 4 moves slot 3 to 1. If `a` is itself the
    // last, these lines write its own slot back, so the reset to -1 has to come after them.
    agents_[i] = agents_.back();
    agents_[i]->slot_ = static_cast<int>(i);
    agents_.pop_back();
    a.slot_ = -1;
}

bool NavWorld::sample_position(glm::vec3 p, float max_distance, glm::vec3& out) const {
    if (!mesh_ || !(max_distance > 0)) return false;
    return mesh_->nearest(p, glm::vec3(max_distance), out);
}

bool NavWorld::ground_height(glm::vec3 p, float up, float down, float& height) const {
    if (!mesh_) return false;
    // The search box is centred between the two limits: up 0.5 and down 1.5 give a half height of
    // 1 around a point 0.5 below `p`.
    float half = (up + down) * 0.5f;
    glm::vec3 center(p.x, p.y + (up - down) * 0.5f, p.z);
    glm::vec3 ext(settings_.resolved_cell_size(), half, settings_.resolved_cell_size());
    NavPolyRef ref = 0;
    glm::vec3 nearest;
    if (!mesh_->nearest(center, ext, nearest, &ref)) return false;
    float h = 0;
    if (!mesh_->poly_height(ref, p, h)) return false;
    // The box only picks the polygon; its height at `p` itself can still lie outside the limits.
    if (h > p.y + up || h < p.y - down) return false;
    height = h;
    return true;
}

bool NavWorld::path_length(glm::vec3 from, glm::vec3 to, float& length) const {
    if (!mesh_) return false;
    glm::vec3 ext(settings_.agent_radius * 2, settings_.agent_height, settings_.agent_radius * 2);
    NavPolyRef a = 0, b = 0;
    glm::vec3 pa, pb;
    if (!mesh_->nearest(from, ext, pa, &a) || !mesh_->nearest(to, ext, pb, &b)) return false;
    constexpr int kMaxPath = 256;
    // No partial path is asked for. corners_ is shared scratch space, so two threads must not call
    // this at once.
    if (!mesh_->corners(a, b, pa, pb, false, kMaxPath, kMaxPath, corners_)) return false;
    length = 0;
    for (size_t i = 1; i < corners_.size(); ++i)
        length += glm::distance(corners_[i - 1], corners_[i]);
    return true;
}

} // namespace outpost
