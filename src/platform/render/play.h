#pragma once
#include <string>

#include <glm/glm.hpp>

namespace outpost {

class World;

struct PlayOptions {
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    std::string script; // empty: a person plays
    bool touch = false; // the mouse stands in for a finger
    bool report_fps = false;
};

// Opens the window and runs the game in it from build index 0 at a fixed frame time of
// 1/60 s. A person plays through the mouse, the keyboard and touch; a script drives it with
// the console's commands instead (and `screenshot FILE`), every frame drawn, the same each
// run, and ends with the script. Returns the exit status.
int run_play(World& world, const PlayOptions& options);

} // namespace outpost
