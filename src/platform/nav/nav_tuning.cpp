/*
 * Derives the numbers for the mesh build and for each crowd agent from settings given in world
 * units, and words two of the build's refusals. These are pure functions without shared state, so
 * equal input gives every caller equal numbers.
 */
#include "platform/nav/nav_tuning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/nav/nav_settings.h"

namespace outpost {

NavBuildTuning nav_build_tuning(const NavSettings& s) {
    NavBuildTuning t;
    t.cell_size = s.resolved_cell_size();
    t.cell_height = s.resolved_cell_height();
    t.walkable_slope = s.max_slope;
    // Height and radius round up and climb rounds down, so rounding never favours the agent. With
    // cells 0.5 high, a height of 1.75 becomes 4 cells and a climb of 0.75 becomes 1.
    t.walkable_height = static_cast<int>(std::ceil(s.agent_height / t.cell_height));
    t.walkable_climb = static_cast<int>(std::floor(s.max_climb / t.cell_height));
    t.walkable_radius = static_cast<int>(std::ceil(s.agent_radius / t.cell_size));
    t.max_edge_length = static_cast<int>(12.0f / t.cell_size);
    t.detail_sample_distance = t.cell_size * 6;
    t.detail_sample_max_error = t.cell_height;
    return t;
}

std::string nav_too_many_cells(int width, int height, float cell_size) {
    char msg[160];
    std::snprintf(msg, sizeof msg,
                  "the walkable geometry spans %d x %d cells of %g m; raise cell_size", width,
                  height, static_cast<double>(cell_size));
    return msg;
}

std::string nav_no_polygons(const NavSettings& s) {
    return "the walkable surfaces are too small or too low for the agent (radius " +
           std::to_string(s.agent_radius) + ", height " + std::to_string(s.agent_height) + ")";
}

CrowdAgentTuning crowd_agent_tuning(float radius, float height, float speed, float acceleration) {
    CrowdAgentTuning t;
    t.radius = std::max(radius, 0.01f);
    t.height = std::max(height, 0.01f);
    t.max_speed = std::max(speed, 0.0f);
    t.max_acceleration = std::max(acceleration, 0.0f);
    // Both ranges use the clamped radius, so a radius of 0 still gives 0.12 and 0.3.
    t.collision_query_range = t.radius * 12;
    t.path_optimization_range = t.radius * 30;
    return t;
}

} // namespace outpost
