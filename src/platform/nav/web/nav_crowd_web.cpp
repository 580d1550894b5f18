// The browser back end's crowd: the library's own, through the bridge.
#include <algorithm>
#include <vector>

#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_tuning.h"
#include "platform/nav/web/nav_bridge.h"
#include "platform/nav/web/web_mesh.h"

namespace outpost {

// Owns the bridge's crowd handle and frees it once. The mesh is only borrowed and must outlive the
// crowd, because remaining_distance searches it.
struct NavCrowd::Impl {
    int handle = 0;
    const NavMesh* mesh = nullptr;
    ~Impl() {
        if (handle > 0) outpost_nav_crowd_free(handle);
    }
};

namespace {

// In the order nav_bridge.js reads them.
struct BridgeParams {
    // The bridge gets a bare pointer to these, so neither their count nor their order is checked.
    float values[7];
    explicit BridgeParams(const NavAgentParams& a) {
        // add and set_params both come through here, so an agent gets the same clamping and
        // derived ranges whether it is new or changed.
        const CrowdAgentTuning t = crowd_agent_tuning(a.radius, a.height, a.speed, a.acceleration);
        const float v[7] = {t.radius,
                            t.height,
                            t.max_speed,
                            t.max_acceleration,
                            t.collision_query_range,
                            t.path_optimization_range,
                            t.separation_weight};
        std::copy(v, v + 7, values);
    }
};

struct AgentRead {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    int on_mesh = 0;
    int target = 0; // NavTargetState's number
};

// Fetches an agent's whole state in one bridge call: position then velocity in `v`, the on-mesh
// flag then the target state in `states`. Nothing is cached, so each accessor below makes a call
// of its own.
AgentRead read(int crowd, int agent) {
    float v[6];
    int states[2];
    outpost_nav_crowd_agent(crowd, agent, v, states);
    return {{v[0], v[1], v[2]}, {v[3], v[4], v[5]}, states[0], states[1]};
}

} // namespace

NavCrowd::NavCrowd(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
NavCrowd::~NavCrowd() = default;

std::unique_ptr<NavCrowd> NavCrowd::create(NavMesh& mesh, int max_agents, float max_agent_radius) {
    const CrowdAvoidanceTuning t;
    // One float array carries all four settings by position, so the integers are converted to
    // float.
    const float avoidance[4] = {t.velocity_bias, static_cast<float>(t.adaptive_divisions),
                                static_cast<float>(t.adaptive_rings),
                                static_cast<float>(t.adaptive_depth)};
    int h = outpost_nav_crowd_create(mesh.impl().handle, max_agents, max_agent_radius, avoidance);
    // Valid handles are positive; anything else means no crowd, and the caller gets null.
    if (h <= 0) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->handle = h;
    impl->mesh = &mesh;
    return std::unique_ptr<NavCrowd>(new NavCrowd(std::move(impl)));
}

int NavCrowd::add(glm::vec3 at, const NavAgentParams& params) {
    // The address of `x` stands for the three floats of the vector. The temporary BridgeParams
    // lives until the call returns, so its array stays valid that long.
    return outpost_nav_crowd_add(impl_->handle, &at.x, BridgeParams(params).values);
}

void NavCrowd::remove(int agent) {
    outpost_nav_crowd_remove(impl_->handle, agent);
}

void NavCrowd::set_params(int agent, const NavAgentParams& params) {
    outpost_nav_crowd_set_params(impl_->handle, agent, BridgeParams(params).values);
}

void NavCrowd::request_target(int agent, NavPolyRef ref, glm::vec3 target) {
    outpost_nav_crowd_request_target(impl_->handle, agent, static_cast<uint32_t>(ref), &target.x);
}

void NavCrowd::request_velocity(int agent, glm::vec3 velocity) {
    outpost_nav_crowd_request_velocity(impl_->handle, agent, &velocity.x);
}

void NavCrowd::reset_target(int agent) {
    outpost_nav_crowd_reset_target(impl_->handle, agent);
}

void NavCrowd::update(float dt) {
    outpost_nav_crowd_update(impl_->handle, dt);
}

glm::vec3 NavCrowd::position(int agent) const {
    return read(impl_->handle, agent).position;
}

glm::vec3 NavCrowd::velocity(int agent) const {
    return read(impl_->handle, agent).velocity;
}

bool NavCrowd::on_mesh(int agent) const {
    return read(impl_->handle, agent).on_mesh != 0;
}

NavTargetState NavCrowd::target_state(int agent) const {
    // The cast holds only while the bridge's state numbers match the order of NavTargetState.
    return static_cast<NavTargetState>(read(impl_->handle, agent).target);
}

// The library's build does not show the agent's corridor, so the walk is searched again from
// the polygon under the agent to the target's.
float NavCrowd::remaining_distance(int agent, glm::vec3 target) const {
    const glm::vec3 pos = position(agent);
    glm::vec3 aim;
    uint32_t aim_ref = 0;
    // Asks the crowd for the target it holds and that target's polygon; the `target` argument
    // serves only the fallback below.
    outpost_nav_crowd_target(impl_->handle, agent, &aim.x, &aim_ref);
    NavPolyRef from_ref = 0;
    glm::vec3 from;
    std::vector<glm::vec3> corners;
    constexpr int kMaxPolys = 256;
    constexpr int kMaxCorners = 32;
    // Without a polygon near the agent, or without a path, the answer is the straight distance.
    // Partial paths are accepted here, unlike in NavWorld::path_length, and the gap from the last
    // corner to the aim is added at the end.
    if (!impl_->mesh->nearest(pos, glm::vec3(0.5f, 1.0f, 0.5f), from, &from_ref) ||
        !impl_->mesh->corners(from_ref, aim_ref, pos, aim, true, kMaxPolys, kMaxCorners, corners))
        return glm::distance(pos, target);
    // Starts at the agent, so a first corner equal to its position adds 0. Corners 3 and then 4
    // further on, the last one at the aim, give 3 + 4 + 0 = 7.
    float d = 0;
    glm::vec3 prev = pos;
    for (glm::vec3 q : corners) {
        d += glm::distance(prev, q);
        prev = q;
    }
    // Corners beyond the buffer are not listed; the rest counts as a straight line.
    return d + glm::distance(prev, aim);
}

int NavCrowd::active_count() const {
    return outpost_nav_crowd_active(impl_->handle);
}

} // namespace outpost
