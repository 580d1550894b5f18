#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/nav/nav_mesh.h"

namespace outpost {

// What an agent asks of the crowd; out-of-range values are brought into range.
struct NavAgentParams {
    float radius = 0;
    float height = 0;
    float speed = 0;
    float acceleration = 0;
};

// Where an agent's move request stands.
enum class NavTargetState { none, failed, planning, valid, velocity };

// The crowd that moves agents over one mesh, with one avoidance setting tuned for many
// agents on a phone. Agents are numbered by the crowd; a number is free again once removed.
class NavCrowd {
public:
    // Null when there is no memory for `max_agents`.
    static std::unique_ptr<NavCrowd> create(NavMesh& mesh, int max_agents, float max_agent_radius);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // The agent's number, or -1 when the crowd is full.
    int add(glm::vec3 at, const NavAgentParams& params);
    void remove(int agent);
    void set_params(int agent, const NavAgentParams& params);
    void request_target(int agent, NavPolyRef ref, glm::vec3 target);
    void request_velocity(int agent, glm::vec3 velocity);
    void reset_target(int agent);
    // Moves every agent by `dt` seconds.
    void update(float dt);

    glm::vec3 position(int agent) const;
    glm::vec3 velocity(int agent) const;
    bool on_mesh(int agent) const;
    NavTargetState target_state(int agent) const;
    // Along the agent's path to `target`, the point its move request aims at.
    float remaining_distance(int agent, glm::vec3 target) const;
    int active_count() const;

    struct Impl;

private:
    explicit NavCrowd(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace outpost
