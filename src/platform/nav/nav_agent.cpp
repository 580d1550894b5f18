/*
 * Ties a scene object to one numbered agent of the crowd. Membership has two levels: slot_ for
 * being registered with the NavWorld and index_ for holding a place in the crowd, so an agent can
 * be registered yet off the mesh. before_step carries teleports and changed fields to the crowd;
 * after_step carries position and heading back. The applied_ values and written_ remember what was
 * last exchanged, which is how changes are noticed.
 */
#include "platform/nav/nav_agent.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/reflect/describe.h"
#include "platform/engine/reflect/valid.h"
#include "platform/engine/world.h"
#include "platform/math/move_towards.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_world.h"

namespace outpost {
namespace {

// Moves closer than this to the last written position are our own rounding, not a teleport.
constexpr float kMovedBy = 1e-3f;
// Slower than this the agent keeps its heading.
constexpr float kTurnSpeed = 0.05f;

} // namespace

NavAgent::NavAgent() = default;

NavAgent::~NavAgent() {
    if (nav_) nav_->remove(*this);
}

void NavAgent::on_enable() {
    ensure_joined();
}

void NavAgent::on_disable() {
    if (nav_) nav_->remove(*this);
    has_target_ = false;
}

glm::vec3 NavAgent::feet() const {
    return transform().position() - glm::vec3(0, base_offset, 0);
}

bool NavAgent::ensure_joined() {
    // A registered agent that is off the mesh is not retried here; before_step does that once the
    // object moves.
    if (slot_ >= 0) return in_crowd();
    // Called before our own enable hook (another component's) counts like enabled.
    if (!enabled() || is_removed() || !object().active_in_hierarchy()) return false;
    NavWorld* nav = NavWorld::of(world());
    if (!nav) return false;
    nav->add(*this);
    join_tried_ = false;
    return join(feet());
}

bool NavAgent::join(glm::vec3 at) {
    // Recorded even for an attempt that fails, so before_step does not search the mesh again each
    // frame while the object stands still.
    written_ = transform().position();
    join_tried_ = true;
    if (!nav_ || !nav_->crowd()) return false;
    NavMesh* mesh = nav_->mesh();
    const float r = crowd_radius(), h = crowd_height();
    // With radius 0.4 and height 1.8 the search reaches 0.8 sideways and 1.8 up and down.
    glm::vec3 ext(std::max(r * 2, 0.5f), std::max(h, 1.0f), std::max(r * 2, 0.5f));
    glm::vec3 on_mesh;
    if (!mesh->nearest(at, ext, on_mesh)) return false;
    int idx = nav_->crowd()->add(on_mesh, crowd_params());
    if (idx < 0) {
        if (!full_reported_)
            world().log().write("error: NavAgent on '" + object().path() +
                                "': the crowd is full (" +
                                std::to_string(nav_->settings().max_agents) +
                                " agents; settings.navigation.max_agents)");
        full_reported_ = true;
        return false;
    }
    index_ = idx;
    applied_ = param_values();
    applied_stopped_ = stopped;
    applied_destination_ = destination;
    transform().set_position(on_mesh + glm::vec3(0, base_offset, 0));
    written_ = transform().position();
    // A new number needs its move request made anew: a waiting destination is looked up now, while
    // a target kept from an earlier place is simply asked for again.
    if (pending_destination_) {
        set_destination(destination);
    } else if (has_target_) {
        request_target();
    }
    return true;
}

// Gives up the place but keeps has_target_ and target_, so a following join can go on to the same
// target.
void NavAgent::leave() {
    if (index_ >= 0 && nav_ && nav_->crowd()) nav_->crowd()->remove(index_);
    index_ = -1;
}

void NavAgent::request_target() {
    if (!in_crowd()) return;
    NavCrowd& crowd = *nav_->crowd();
    // Stopping outranks the target: zero velocity is requested while has_target_ stays set for
    // resume.
    if (stopped) {
        crowd.request_velocity(index_, glm::vec3(0.0f));
    } else if (has_target_) {
        crowd.request_target(index_, target_ref_, target_);
    } else {
        crowd.reset_target(index_);
    }
}

bool NavAgent::set_destination(glm::vec3 p) {
    // Cleared before ensure_joined, because join would otherwise see it and call back into this
    // function.
    pending_destination_ = false;
    destination = p;
    applied_destination_ = p;
    if (!ensure_joined()) {
        has_target_ = false;
        return false;
    }
    const float r = crowd_radius(), h = crowd_height();
    glm::vec3 ext(std::max(r * 2, 1.0f), std::max(h, 2.0f), std::max(r * 2, 1.0f));
    NavPolyRef ref = 0;
    has_target_ = nav_->mesh()->nearest(p, ext, target_, &ref);
    target_ref_ = ref;
    request_target();
    return has_target_;
}

void NavAgent::stop() {
    stopped = true;
    // Kept in step with stopped, so before_step does not call this a second time.
    applied_stopped_ = true;
    request_target();
}

void NavAgent::resume() {
    stopped = false;
    applied_stopped_ = false;
    request_target();
}

void NavAgent::reset_path() {
    has_target_ = false;
    request_target();
}

// Leaves the crowd before searching around p: when no mesh lies near, the agent ends up off the
// crowd and its object stays where it was.
bool NavAgent::warp(glm::vec3 p) {
    if (slot_ < 0) ensure_joined();
    if (slot_ < 0) return false; // disabled, inactive, or a world without navigation
    leave();
    return join(p);
}

bool NavAgent::has_path() const {
    if (!has_target_ || index_ < 0) return false;
    // Only a failed request counts as no path, so one still being planned, or a stopped agent's
    // velocity request, answers true.
    return nav_->crowd()->target_state(index_) != NavTargetState::failed;
}

bool NavAgent::is_on_mesh() {
    if (index_ < 0 && !ensure_joined()) return false;
    return index_ >= 0 && nav_->crowd()->on_mesh(index_);
}

glm::vec3 NavAgent::velocity() const {
    if (index_ < 0) return glm::vec3(0.0f);
    return nav_->crowd()->velocity(index_);
}

float NavAgent::remaining_distance() const {
    if (!has_path()) return 0;
    const NavCrowd& crowd = *nav_->crowd();
    NavTargetState st = crowd.target_state(index_);
    if (st != NavTargetState::valid && st != NavTargetState::velocity)
        return glm::distance(crowd.position(index_), target_); // path still being planned
    return crowd.remaining_distance(index_, target_);
}

// Scene files are held to the crowd's limits when they load; a value set later is held there.
float NavAgent::crowd_radius() const {
    return nav_ ? std::min(radius, nav_->settings().max_agent_radius()) : radius;
}

float NavAgent::crowd_height() const {
    return nav_ ? std::min(height, nav_->settings().max_agent_height()) : height;
}

NavAgentParams NavAgent::crowd_params() const {
    return {crowd_radius(), crowd_height(), speed, acceleration};
}

void NavAgent::apply_params() {
    if (applied_ == param_values()) return;
    applied_ = param_values();
    nav_->crowd()->set_params(index_, crowd_params());
}

void NavAgent::before_step() {
    glm::vec3 now = transform().position();
    // Each axis is compared on its own: a shift of 0.002 along x alone counts as a teleport, one
    // of 0.0005 does not.
    bool moved = glm::any(glm::greaterThan(glm::abs(now - written_), glm::vec3(kMovedBy)));
    if (index_ < 0) {
        // Off the mesh: try again only once something has moved the object.
        if (moved || !join_tried_) join(feet());
        if (index_ < 0) return;
    } else if (moved) {
        // The crowd has no call that places an agent elsewhere, so a teleport gives up the number
        // and joins afresh at the new feet.
        leave();
        if (!join(feet())) return;
    }
    apply_params();
    if (pending_destination_ || destination != applied_destination_) set_destination(destination);
    if (stopped != applied_stopped_) stopped ? stop() : resume();
}

void NavAgent::after_step(float dt) {
    if (index_ < 0) return;
    const NavCrowd& crowd = *nav_->crowd();
    Transform& t = transform();
    glm::vec3 p = crowd.position(index_) + glm::vec3(0, base_offset, 0);
    if (p != written_) {
        t.set_position(p);
        // Read back rather than copied from p, so rounding inside the transform is not mistaken
        // for a move by hand.
        written_ = t.position();
    }
    if (!update_rotation) return;
    glm::vec3 vel = crowd.velocity(index_);
    glm::vec2 v(vel.x, vel.z);
    if (glm::length(v) < kTurnSpeed) return;
    glm::vec3 f = t.forward();
    float current = glm::degrees(std::atan2(f.x, f.z));
    // v.y holds the z velocity, so heading 0 faces +z and motion along +x gives 90 degrees.
    float wanted = glm::degrees(std::atan2(v.x, v.y));
    // At 120 degrees per second and a dt of 1/60 this turns at most 2 degrees; a negative
    // angular_speed counts as 0.
    float heading = move_towards_angle(current, wanted, std::max(angular_speed, 0.0f) * dt);
    // Replaces the whole rotation, so a tilt set on the object is lost once it turns.
    t.set_rotation(glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)));
}

// A destination from a scene file or the console: taken up at once when the agent is in a
// crowd, else when it joins one (scene files are read before the mesh is built).
void NavAgent::destination_written(NavAgent& a) {
    if (a.in_crowd())
        a.set_destination(a.destination);
    else
        a.pending_destination_ = true;
}

// Only destination has a hook on writing; before_step finds changes to speed, acceleration, sizes
// and stopped by comparing them with the applied values.
void NavAgent::describe(Describe<NavAgent>& d) {
    d.field("speed", &NavAgent::speed)
        .field("acceleration", &NavAgent::acceleration)
        .field("angular_speed", &NavAgent::angular_speed)
        .field("radius", &NavAgent::radius, &above_zero<float>)
        .field("height", &NavAgent::height, &above_zero<float>)
        .field("base_offset", &NavAgent::base_offset)
        .field("update_rotation", &NavAgent::update_rotation)
        .field("destination", &NavAgent::destination, &NavAgent::destination_written)
        .field("stopped", &NavAgent::stopped)
        .op("set_destination", &NavAgent::set_destination)
        .op("stop", &NavAgent::stop)
        .op("resume", &NavAgent::resume)
        .op("reset_path", &NavAgent::reset_path)
        .op("warp", &NavAgent::warp)
        .op("has_path", &NavAgent::has_path)
        .op("is_on_mesh", &NavAgent::is_on_mesh)
        .op("velocity", &NavAgent::velocity)
        .op("remaining_distance", &NavAgent::remaining_distance);
}

} // namespace outpost
