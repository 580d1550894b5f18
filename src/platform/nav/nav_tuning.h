#pragma once
#include <string>

namespace outpost {

struct NavSettings;

// The numbers both navigation back ends build and move with, so that they build the same
// mesh and run the same crowd from a scene's settings.

// How the mesh is voxelised and simplified; cells are `cell_size` wide, `cell_height` high.
struct NavBuildTuning {
    float cell_size = 0;
    float cell_height = 0;
    float walkable_slope = 0; // degrees
    int walkable_height = 0;  // in cells from here on
    int walkable_climb = 0;
    int walkable_radius = 0;
    int max_edge_length = 0;
    float max_simplification_error = 1.3f;
    int min_region_area = 8 * 8;
    int merge_region_area = 20 * 20;
    int max_verts_per_poly = 6; // the most a polygon of the mesh may have
    float detail_sample_distance = 0;
    float detail_sample_max_error = 0;
};
NavBuildTuning nav_build_tuning(const NavSettings& s);

// Beyond this many cells a single tile would take too much memory on a phone.
constexpr long long kNavMaxCells = 4096LL * 4096LL;
// Search nodes of the mesh's query.
constexpr int kNavMaxNodes = 2048;
// The one polygon flag: walkable ground.
constexpr unsigned short kNavWalkFlag = 1;

// The build's refusals, worded alike by both back ends.
std::string nav_too_many_cells(int width, int height, float cell_size);
std::string nav_no_polygons(const NavSettings& s);

// One agent's crowd parameters, brought into range.
struct CrowdAgentTuning {
    float radius = 0;
    float height = 0;
    float max_speed = 0;
    float max_acceleration = 0;
    float collision_query_range = 0;
    float path_optimization_range = 0;
    float separation_weight = 2;
};
CrowdAgentTuning crowd_agent_tuning(float radius, float height, float speed, float acceleration);

// The crowd's one obstacle avoidance setting (the rest are the library's defaults).
struct CrowdAvoidanceTuning {
    float velocity_bias = 0.5f;
    int adaptive_divisions = 5;
    int adaptive_rings = 2;
    int adaptive_depth = 2;
};

} // namespace outpost
