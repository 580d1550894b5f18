#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace outpost {

// How a scene's navigation mesh is built and how many agents its crowd holds. A scene file
// sets them under "settings": {"navigation": {...}} with these names.
struct NavSettings {
    float agent_radius = 0.4f; // the mesh keeps this far from walls and edges
    float agent_height = 1.8f; // headroom an agent needs
    float max_climb = 0.4f;    // highest step an agent walks up or down
    float max_slope = 45.0f;   // steepest walkable ground, degrees
    float cell_size = 0;       // horizontal resolution; 0: half the agent radius
    float cell_height = 0;     // vertical resolution; 0: half the cell size
    int max_agents = 1024;     // crowd size

    // The largest agents the crowd serves: wider ones make every crowd step search a vast
    // area, taller ones every search for the nearest polygon.
    float max_agent_radius() const { return agent_radius * 2; }
    float max_agent_height() const { return agent_height * 4; }

    float resolved_cell_size() const { return cell_size > 0 ? cell_size : agent_radius * 0.5f; }
    float resolved_cell_height() const {
        return cell_height > 0 ? cell_height : resolved_cell_size() * 0.5f;
    }
};

// Reads the "navigation" object of a scene's settings into `out`. Every problem (an unknown
// key, a value of the wrong kind or out of range) is added to `errors` and leaves that
// setting at its default.
void read_nav_settings(const nlohmann::json& scene_settings, NavSettings& out,
                       std::vector<std::string>& errors);

} // namespace outpost
