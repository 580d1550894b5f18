#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/frontend/minimap_marks.h"

namespace outpost {

class World;
namespace render {
class DeviceHands;
}

// Someone other than a person at the window's devices (the bot). It acts through the hands
// it was made with, and the controls it writes into the world's input before a frame are
// turned into device events by those hands; the mapper then writes the input as for anyone.
class PlayPilot {
public:
    virtual ~PlayPilot() = default;
    virtual void before_frame() = 0;
    virtual void after_frame() = 0;
    // Level runs that ended (won or lost) since it started, and how many of them were won.
    virtual int levels_ended() const = 0;
    virtual int levels_won() const = 0;
};
using PilotMaker = std::function<std::unique_ptr<PlayPilot>(World&, render::DeviceHands&)>;

struct PlayOptions {
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    std::string script; // empty: a person plays
    bool touch = false; // the mouse stands in for a finger
    bool report_fps = false;
    std::string bot;       // "keys" or "touch": the pilot plays through those devices
    PilotMaker pilot;      // makes the pilot for `bot` and the script's `bot` command
    MinimapSource minimap; // the game's minimaps, drawn over the HUD
    // Whether what the world runs now is played on the window's side only (a fight): held
    // upright, the window then holds the world still under the card that asks to turn it.
    std::function<bool(const World&)> sideways_only;
    int bot_levels = 0;    // with `bot`: the game ends after so many level runs (0: never)
    bool bot_fast = false; // with `bot`: whole steps as fast as the machine takes them
    // How finely the 3D view is drawn (RenderScale): the back end's own choice (the desktop
    // draws at the window's resolution, the browser follows the frame time below a cap of
    // device pixels), following the frame time, or fixed at `render_scale`.
    enum class Scale { BackEnd, Automatic, Fixed } scale = Scale::BackEnd;
    float render_scale = 1;
    // What the world needs alive while it is played (its session): in the browser the game
    // goes on in frame callbacks after run_play() has returned, and keeps these until then.
    std::vector<std::shared_ptr<void>> keep_alive;
};

// Opens the window and runs the game in it from build index 0 at a fixed frame time of
// 1/60 s. A person plays through the mouse, the keyboard and touch; a script drives it with
// the console's commands instead (and `screenshot FILE`), every frame drawn, the same each
// run, and ends with the script. With `bot`, the pilot plays instead of a person until the
// window is closed (or it has played `bot_levels`), then prints its result and ends with 1
// unless it won them all. Returns the exit status; in the browser a live game goes on in the
// page's frame callbacks after it returns 0.
int run_play(World& world, const PlayOptions& options);

// Reads --render-scale: "auto", or a share from 0.25 to 1. False for anything else.
bool parse_render_scale(std::string_view text, PlayOptions& o);

} // namespace outpost
