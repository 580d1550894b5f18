/*
 * Opens a window on a world, chooses how finely the 3D view is drawn, loads scene 0, and hands the
 * game to a script, a pilot or the live loop. run_play wraps play_in_window so that a game the
 * inner function still owns is destroyed, window and sound with it, before SDL_Quit. Failing to
 * open the window, start the renderer or load the scene gives status 1, a bot that can't start
 * gives 2, and otherwise the status comes from the script or the live loop.
 */
#include "platform/render/play.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine/world.h"
#include "platform/render/live_game.h"
#include "platform/render/play_game.h"
#include "platform/render/script_runner.h"

namespace outpost {

namespace {

int play_in_window(World& world, const PlayOptions& o) {
    render::RendererConfig rc;
    rc.font_file = OUTPOST_FONT_FILE;
    rc.display_font_file = OUTPOST_DISPLAY_FONT_FILE;
    rc.sprite_folder = world.assets().path("sprites");
    rc.skin_folder = world.assets().path("skin");
    auto g = std::make_unique<render::PlayGame>(world, rc, o.minimap);
    g->sideways_only = o.sideways_only;
    render::WindowOptions wo;
    wo.size = o.size;
    wo.fullscreen = o.fullscreen;
    // A script's frames aren't held back to the display's refresh rate.
    wo.vsync = o.script.empty();
    std::string err;
    if (!g->window.open(wo, err) || !g->renderer.init(err)) {
        std::fprintf(stderr, "error: %s\n", err.c_str());
        return 1;
    }
    // Missing sound is reported but doesn't stop the game.
    if (!g->audio.open(err)) std::fprintf(stderr, "play: no sound (%s)\n", err.c_str());
    RenderScale& scale = g->renderer.scale();
    if (o.scale == PlayOptions::Scale::Fixed)
        scale.set_fixed(o.render_scale);
    else if (o.scale == PlayOptions::Scale::Automatic)
        scale.set_automatic(render::highest_render_scale(), 0, render::kViewPixelBudget);
    else
        render::back_end_render_scale(scale);
    // chosen here, it holds until the player changes the graphics setting
    if (o.scale != PlayOptions::Scale::BackEnd) g->scale_set_for = read_settings(world).graphics;
    g->mapper.set_mouse_is_finger(o.touch);
    render::expect_late_data(world);
    err = world.load_scene(0);
    if (!err.empty()) {
        std::fprintf(stderr, "error: %s\n", err.c_str());
        return 1;
    }
    // A script goes before `bot`: with both set, the block for `bot` isn't reached, and the pilot
    // maker serves the script's own command.
    if (!o.script.empty()) {
        auto start = std::chrono::steady_clock::now();
        int status = render::run_script(*g, o.script, o.pilot);
        if (o.report_fps) render::report_fps(*g, render::seconds_since(start));
        return status;
    }
    if (!o.bot.empty()) {
        // The pilot plays in real time for whoever watches.
        render::DeviceHands::Kind kind{};
        if (!render::hands_kind(o.bot, kind)) err = "--bot is keys or touch, not '" + o.bot + "'";
        if (err.empty()) render::start_pilot(*g, o.pilot, kind, err);
        if (!err.empty()) {
            std::fprintf(stderr, "error: %s\n", err.c_str());
            return 2;
        }
    }
    return render::run_live(std::move(g), o);
}

} // namespace

bool parse_render_scale(std::string_view text, PlayOptions& o) {
    if (text == "auto") {
        o.scale = PlayOptions::Scale::Automatic;
        return true;
    }
    std::string s(text);
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // The end check refuses trailing text, as in "0.5x", and the negated range check also refuses
    // "nan", which compares false with everything. `o` is still untouched on this return.
    if (s.empty() || end != s.c_str() + s.size() || !(v >= RenderScale::kLowest && v <= 1))
        return false;
    o.scale = PlayOptions::Scale::Fixed;
    o.render_scale = v;
    return true;
}

int run_play(World& world, const PlayOptions& o) {
    // SDL's connection to the session bus goes with it at the end, not at exit.
    SDL_SetHint("SDL_SHUTDOWN_DBUS_ON_QUIT", "1");
    int status = play_in_window(world, o);
    // In the browser the game goes on in the page's frame callbacks.
    if (status == 0 && o.script.empty() && render::live_game_outlasts_run()) return 0;
    SDL_Quit();
    return status;
}

} // namespace outpost
