/*
 * Sets up a Detour crowd and the parameters of its agents with fixed tuning. The two functions
 * meet at avoidance preset 0: init_crowd adjusts it and crowd_agent_params points agents at it.
 */
#include "platform/nav/crowd_setup.h"

#include <algorithm>

namespace outpost {

bool init_crowd(dtCrowd& crowd, dtNavMesh& mesh, int max_agents, float max_agent_radius) {
    if (!crowd.init(max_agents, max_agent_radius, &mesh)) return false;
    // init fills in the presets, so this copy must come after it; fields not set below keep
    // Detour's values.
    dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    crowd.setObstacleAvoidanceParams(0, &p);
    return true;
}

dtCrowdAgentParams crowd_agent_params(float radius, float height, float speed, float acceleration) {
    dtCrowdAgentParams p{};
    p.radius = std::max(radius, 0.01f);
    p.height = std::max(height, 0.01f);
    p.maxSpeed = std::max(speed, 0.0f);
    p.maxAcceleration = std::max(acceleration, 0.0f);
    // Ranges follow the clamped radius: 0.5 gives 6 and 15, and a radius of 0 still gives 0.12 and
    // 0.3.
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

} // namespace outpost
