#pragma once
#include <cstdint>

namespace outpost {

// The world's clocks. Delta time is the unscaled frame time times the time scale; game
// time is its running sum since the world started; time since the level loaded restarts at
// each scene load. Smoothed delta is the mean delta of the last frames, up to eight.
struct Time {
    double now = 0;               // game time (scaled)
    double since_level_load = 0;  // scaled, reset at each load
    double unscaled_now = 0;
    float delta = 0;
    float smooth_delta = 0;
    float unscaled_delta = 0;
    float scale = 1;
    uint64_t frame = 0;           // frames stepped so far

    float time() const { return static_cast<float>(now); }
    float level_time() const { return static_cast<float>(since_level_load); }
};

} // namespace outpost
