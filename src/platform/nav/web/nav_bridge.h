#pragma once
#include <cstdint>

// The browser back end's door to the navigation library's WebAssembly build: the functions
// of nav_bridge.js, which the link takes as a JavaScript library. Meshes and crowds are named
// by positive handles; points are three floats.
extern "C" {
int outpost_nav_build(const float* verts, int nverts, const int* tris, int ntris,
                      const unsigned char* walkable, const float* tuning, double max_cells,
                      int* cells, char* err, int err_size);
void outpost_nav_free_mesh(int mesh);
int outpost_nav_polygon_count(int mesh);
int outpost_nav_nearest(int mesh, const float* p, const float* half_extents, float* out,
                        uint32_t* ref);
int outpost_nav_poly_height(int mesh, uint32_t ref, const float* p, float* height);
int outpost_nav_corners(int mesh, uint32_t from_ref, uint32_t to_ref, const float* from,
                        const float* to, int partial, int max_polys, int max_corners, float* out);

int outpost_nav_crowd_create(int mesh, int max_agents, float max_agent_radius,
                             const float* avoidance);
void outpost_nav_crowd_free(int crowd);
int outpost_nav_crowd_add(int crowd, const float* at, const float* params);
void outpost_nav_crowd_remove(int crowd, int agent);
void outpost_nav_crowd_set_params(int crowd, int agent, const float* params);
void outpost_nav_crowd_request_target(int crowd, int agent, uint32_t ref, const float* target);
void outpost_nav_crowd_request_velocity(int crowd, int agent, const float* velocity);
void outpost_nav_crowd_reset_target(int crowd, int agent);
void outpost_nav_crowd_update(int crowd, float dt);
void outpost_nav_crowd_agent(int crowd, int agent, float* out, int* states);
void outpost_nav_crowd_target(int crowd, int agent, float* out, uint32_t* ref);
int outpost_nav_crowd_active(int crowd);
}
