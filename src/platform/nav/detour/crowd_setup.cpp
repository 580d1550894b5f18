/*
 * Copies tuning values from plain structs into Detour's own, for the crowd and for its agents.
 * init_crowd writes the avoidance tuning into preset 0, the preset that crowd_agent_params
 * selects, so changing the index in one place needs the same change in the other.
 */
#include "platform/nav/detour/crowd_setup.h"

#include "platform/nav/nav_tuning.h"

namespace outpost {

bool init_crowd(dtCrowd& crowd, dtNavMesh& mesh, int max_agents, float max_agent_radius) {
    if (!crowd.init(max_agents, max_agent_radius, &mesh)) return false;
    const CrowdAvoidanceTuning t;
    // Starts from the preset that init filled in, so the fields without a tuning value keep
    // Detour's defaults.
    dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
    p.velBias = t.velocity_bias;
    // Detour holds these counts in a byte, so a tuning value above 255 would wrap.
    p.adaptiveDivs = static_cast<unsigned char>(t.adaptive_divisions);
    p.adaptiveRings = static_cast<unsigned char>(t.adaptive_rings);
    p.adaptiveDepth = static_cast<unsigned char>(t.adaptive_depth);
    crowd.setObstacleAvoidanceParams(0, &p);
    return true;
}

dtCrowdAgentParams crowd_agent_params(float radius, float height, float speed, float acceleration) {
    const CrowdAgentTuning t = crowd_agent_tuning(radius, height, speed, acceleration);
    // Zeroed first, so fields not set here, such as the user data pointer, do not hold garbage.
    dtCrowdAgentParams p{};
    p.radius = t.radius;
    p.height = t.height;
    p.maxSpeed = t.max_speed;
    p.maxAcceleration = t.max_acceleration;
    p.collisionQueryRange = t.collision_query_range;
    p.pathOptimizationRange = t.path_optimization_range;
    p.separationWeight = t.separation_weight;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

} // namespace outpost
