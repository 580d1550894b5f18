#pragma once
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/nav/nav_crowd.h"

namespace outpost {

class NavWorld;
template <class T>
class Describe;

// An agent the crowd moves over the navigation mesh; it writes its position (and, while it
// moves, its heading) into its object's transform after every frame's hooks. Moving the
// transform by hand places the agent there (a teleport).
//
// Fields may be written directly; the crowd takes them up before its next step. The
// functions act at once.
class NavAgent : public Component {
public:
    float speed = 3.5f;        // top speed, units per second
    float acceleration = 8;    // units per second squared
    float angular_speed = 120; // degrees per second the object turns toward its motion
    float radius = 0.4f;
    float height = 1.8f;
    float base_offset = 0; // the object stands this far above the mesh
    bool update_rotation = true;
    glm::vec3 destination{0.0f};
    bool stopped = false;

    NavAgent();
    ~NavAgent() override;

    // Heads for the point of the mesh nearest to `p`; false when the agent is not on a mesh
    // or nothing of the mesh lies near `p` (the agent then has no path).
    bool set_destination(glm::vec3 p);
    void stop();   // brakes and holds; the path is kept
    void resume(); // goes on along the path
    void reset_path();
    // Places the agent at the point of the mesh nearest to `p`.
    bool warp(glm::vec3 p);

    bool has_path() const;
    // Joins the crowd first when it has not yet (another component's enable hook may ask
    // before this one's has run).
    bool is_on_mesh();
    glm::vec3 velocity() const;
    // Along the path to the destination; 0 without a path.
    float remaining_distance() const;

    void on_enable() override;
    void on_disable() override;

    static void describe(Describe<NavAgent>& d);

private:
    friend class NavWorld;
    bool in_crowd() const { return index_ >= 0; }
    // Joins the crowd when enabled on an active object and a mesh exists (functions called
    // before the agent's own enable hook get a joined agent too).
    bool ensure_joined();
    bool join(glm::vec3 at);
    void leave();
    void request_target();
    // What the crowd's parameters are made from, in the order `applied_` keeps them.
    std::array<float, 4> param_values() const { return {speed, acceleration, radius, height}; }
    NavAgentParams crowd_params() const;
    float crowd_radius() const;
    float crowd_height() const;
    void apply_params();
    void before_step();
    void after_step(float dt);
    glm::vec3 feet() const;
    static void destination_written(NavAgent& a);

    NavWorld* nav_ = nullptr;
    int index_ = -1; // in the crowd
    int slot_ = -1;  // in NavWorld::agents()
    bool has_target_ = false;
    bool pending_destination_ = false;
    uint64_t target_ref_ = 0; // the target's polygon
    glm::vec3 target_{0.0f};
    glm::vec3 written_{0.0f}; // where the agent last put its transform
    bool join_tried_ = false; // off the mesh at `written_`; tried again once moved
    bool full_reported_ = false;
    // what the crowd was last given
    glm::vec3 applied_destination_{0.0f};
    bool applied_stopped_ = false;
    std::array<float, 4> applied_{-1, -1, -1, -1};
};

} // namespace outpost
