// The native back end's crowd: Detour's own.
#include <DetourCrowd.h>

#include "platform/nav/detour/crowd_setup.h"
#include "platform/nav/detour/detour_mesh.h"
#include "platform/nav/nav_crowd.h"

namespace outpost {

// Owns the crowd but borrows the mesh, which must outlive it: the crowd walks on it and
// remaining_distance searches it.
struct NavCrowd::Impl {
    dtCrowd* crowd = nullptr;
    const NavMesh* mesh = nullptr;
    ~Impl() { dtFreeCrowd(crowd); }
};

namespace {

dtCrowdAgentParams params_of(const NavAgentParams& a) {
    return crowd_agent_params(a.radius, a.height, a.speed, a.acceleration);
}

glm::vec3 vec(const float* v) {
    return {v[0], v[1], v[2]};
}

} // namespace

NavCrowd::NavCrowd(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
NavCrowd::~NavCrowd() = default;

std::unique_ptr<NavCrowd> NavCrowd::create(NavMesh& mesh, int max_agents, float max_agent_radius) {
    auto impl = std::make_unique<Impl>();
    impl->mesh = &mesh;
    impl->crowd = dtAllocCrowd();
    // On failure `impl` goes out of scope and frees whatever was allocated; the caller gets
    // nullptr.
    if (!impl->crowd || !init_crowd(*impl->crowd, *mesh.impl().mesh, max_agents, max_agent_radius))
        return nullptr;
    return std::unique_ptr<NavCrowd>(new NavCrowd(std::move(impl)));
}

// Returns the agent's slot index, which the other methods take, or -1 when the crowd has no free
// slot. Passing &at.x works because a glm::vec3 is three floats in a row.
int NavCrowd::add(glm::vec3 at, const NavAgentParams& params) {
    dtCrowdAgentParams p = params_of(params);
    return impl_->crowd->addAgent(&at.x, &p);
}

void NavCrowd::remove(int agent) {
    impl_->crowd->removeAgent(agent);
}

// Replaces the whole parameter set, so fields of `params` left at their defaults are applied too.
void NavCrowd::set_params(int agent, const NavAgentParams& params) {
    dtCrowdAgentParams p = params_of(params);
    impl_->crowd->updateAgentParameters(agent, &p);
}

// `ref` must be the polygon that `target` lies on, as Detour plans to the polygon and takes the
// point as given.
void NavCrowd::request_target(int agent, NavPolyRef ref, glm::vec3 target) {
    impl_->crowd->requestMoveTarget(agent, static_cast<dtPolyRef>(ref), &target.x);
}

void NavCrowd::request_velocity(int agent, glm::vec3 velocity) {
    impl_->crowd->requestMoveVelocity(agent, &velocity.x);
}

void NavCrowd::reset_target(int agent) {
    impl_->crowd->resetMoveTarget(agent);
}

// The null argument means no debug information is collected.
void NavCrowd::update(float dt) {
    impl_->crowd->update(dt, nullptr);
}

glm::vec3 NavCrowd::position(int agent) const {
    return vec(impl_->crowd->getAgent(agent)->npos);
}

glm::vec3 NavCrowd::velocity(int agent) const {
    return vec(impl_->crowd->getAgent(agent)->vel);
}

// Detour marks an agent invalid when it finds no polygon near its position.
bool NavCrowd::on_mesh(int agent) const {
    return impl_->crowd->getAgent(agent)->state != DT_CROWDAGENT_STATE_INVALID;
}

NavTargetState NavCrowd::target_state(int agent) const {
    switch (impl_->crowd->getAgent(agent)->targetState) {
    case DT_CROWDAGENT_TARGET_NONE:
        return NavTargetState::none;
    case DT_CROWDAGENT_TARGET_FAILED:
        return NavTargetState::failed;
    case DT_CROWDAGENT_TARGET_VALID:
        return NavTargetState::valid;
    case DT_CROWDAGENT_TARGET_VELOCITY:
        return NavTargetState::velocity;
    // What remains are Detour's stages of a path request: requested, queued and waiting for its
    // path.
    default:
        return NavTargetState::planning;
    }
}

// Measures along the corridor the agent already holds, towards the corridor's own target; the
// `target` argument serves just as the straight-line fallback when no corners are found. An agent
// at (0,0,0) with corners (3,0,0) and (3,0,4), the last being the target, has 3 + 4 + 0 = 7 to go.
float NavCrowd::remaining_distance(int agent, glm::vec3 target) const {
    const dtCrowdAgent* ag = impl_->crowd->getAgent(agent);
    glm::vec3 pos = vec(ag->npos);
    constexpr int kMax = 32;
    float pts[kMax * 3];
    int n = 0;
    const dtPathCorridor& c = ag->corridor;
    dtStatus st = impl_->mesh->impl().query->findStraightPath(
        &pos.x, c.getTarget(), c.getPath(), c.getPathCount(), pts, nullptr, nullptr, &n, kMax);
    if (dtStatusFailed(st) || n == 0) return glm::distance(pos, target);
    float d = 0;
    glm::vec3 prev = pos;
    for (int i = 0; i < n; ++i) {
        glm::vec3 q = vec(&pts[i * 3]);
        d += glm::distance(prev, q);
        prev = q;
    }
    // Corners beyond the buffer are not listed; the rest counts as a straight line.
    return d + glm::distance(prev, vec(c.getTarget()));
}

// getAgentCount gives the number of slots, free ones included, so the active ones are counted one
// by one.
int NavCrowd::active_count() const {
    int n = 0;
    for (int i = 0; i < impl_->crowd->getAgentCount(); ++i)
        if (impl_->crowd->getAgent(i)->active) ++n;
    return n;
}

} // namespace outpost
