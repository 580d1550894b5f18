/*
 * Runs a script file against a live game by setting up a console, registering the window's own
 * commands on it and feeding it the text. Commands act between frames, and a step of the console
 * draws one through the stepper. The device commands, the stepper, the waits and the bot share one
 * ScriptDevices, whose used flag tells the game whether devices drive its controls. The command
 * lambdas refer to locals of run_script(), so they are valid only while it runs.
 */
#include "platform/render/script_runner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/console/console.h"
#include "platform/engine/reflect/codec.h"
#include "platform/files/whole_file.h"
#include "platform/render/live_game.h"
#include "platform/render/play_game.h"
#include "platform/render/script_devices.h"
#include "platform/render/touch_layout_command.h"

namespace outpost::render {

int run_script(PlayGame& g, const std::string& file, const PilotMaker& make) {
    std::string text, why;
    // An unreadable script ends with status 2 before a console exists; otherwise the status is
    // whatever console.run() returns.
    if (!read_whole_file(file, FileKind::Script, text, why)) {
        std::fprintf(stderr, "error: script '%s' %s\n", file.c_str(), why.c_str());
        return 2;
    }
    std::istringstream in(text);
    Console console(g.world, stdout, stderr);
    ScriptDevices devices;
    // The target needs the window's size before the first command, because points are clamped to
    // it and the mouse starts at its centre.
    g.devices.set_window(glm::vec2(g.window.size()));
    add_device_commands(console, g.devices, devices);
    add_touch_layout_command(console, g);
    console.set_stepper([&](double frame_time) {
        (void)frame_time; // the window keeps its fixed step
        // Copied before the frame is run, so a device command takes effect in the very next step.
        // Nothing here sets used back to false, so the controls stay with the devices for the rest
        // of the script.
        g.with_devices = devices.used;
        g.scripted_frame();
    });
    console.add_command("screenshot",
                        [&](std::span<const std::string_view> words, Console&, std::string& err) {
                            if (words.size() != 1) {
                                err = "usage: screenshot FILE";
                                return false;
                            }
                            // Draws afresh, so the picture includes what commands have changed
                            // since the last step.
                            g.draw();
                            return g.renderer.screenshot(std::string(words[0]), err);
                        });
    // unseen SECONDS: the world and the window's time go on for that long without a picture
    // drawn (a wait that nothing looks at, such as for ads to load).
    console.add_command(
        "unseen", [&](std::span<const std::string_view> words, Console&, std::string& err) {
            double s = 0;
            if (words.size() != 1 || !codec::parse_double(words[0], s) || s < 0 || s > 3600) {
                err = "usage: unseen SECONDS (0 to 3600)";
                return false;
            }
            g.with_devices = devices.used;
            // Rounds up to whole steps, so the wait is not cut short. The 1e-9 absorbs floating
            // point error: a quotient of 60.0000000001 gives 60 steps and not 61, while 60.5 still
            // gives 61. Zero seconds gives no steps.
            for (long long n = std::llround(std::ceil(s / kFrameTime - 1e-9)); n > 0; --n) {
                // The window is pumped on each step as well, so its events are still handled
                // during a long wait.
                g.window.pump(nullptr);
                g.step();
            }
            return true;
        });
    // bot keys|touch LEVELS [SECONDS]: the bot plays through those devices until LEVELS level
    // runs have ended, within SECONDS of frames (default 900).
    console.add_command(
        "bot", [&](std::span<const std::string_view> words, Console& c, std::string& err) {
            DeviceHands::Kind kind{};
            int levels = 0;
            double limit = 900;
            if (words.size() < 2 || words.size() > 3 || !hands_kind(words[0], kind) ||
                !codec::parse_int(words[1], levels) || levels < 1 ||
                (words.size() == 3 && (!codec::parse_double(words[2], limit) || limit <= 0))) {
                err = "usage: bot keys|touch LEVELS [SECONDS]";
                return false;
            }
            if (!start_pilot(g, make, kind, err)) return false;
            // Steps and waits after the bot has finished copy this flag, so they go on with the
            // devices in control.
            devices.used = true;
            double start = g.world.time().now;
            long long frames = 0;
            // The limit is counted in frames times the fixed step, not in wall time, so a slow
            // machine gives the bot just as many frames. A request to quit also ends the loop, and
            // then falls under the shortfall check below.
            while (g.pilot->levels_ended() < levels && frames * kFrameTime < limit &&
                   !g.world.app().quit_requested()) {
                g.scripted_frame();
                ++frames;
            }
            // Both counts are read now because the pilot is destroyed before they are printed.
            int ended = g.pilot->levels_ended(), won = g.pilot->levels_won();
            // The hands let go before the pilot goes: nothing stays held for the script.
            g.hands->controls(InputState{});
            g.pilot.reset();
            g.hands.reset();
            char line[160];
            std::snprintf(line, sizeof line, "bot: %d of %d level runs won, %.2f s of game time",
                          won, ended, g.world.time().now - start);
            c.print(line);
            // The summary is printed in either case, and a shortfall then fails the command: with
            // LEVELS 3 and two runs ended, the line appears first and the error follows it.
            if (ended < levels) {
                err = "the bot ended " + std::to_string(ended) + " of " + std::to_string(levels) +
                      " level runs in " + std::to_string(frames) + " frames";
                return false;
            }
            return true;
        });
    // What the graphics setting has made of the renderer, as it draws the next frame.
    console.add_command(
        "graphics", [&](std::span<const std::string_view> words, Console& c, std::string& err) {
            if (!words.empty()) {
                err = "usage: graphics";
                return false;
            }
            // The scale's figure is worked out for the window's present size, but it is shown only
            // when the scale is fixed; otherwise the line says "automatic".
            const RenderScale& rs = g.renderer.scale();
            char scale[32];
            std::snprintf(scale, sizeof scale, "%.2f", rs.value(g.window.size()));
            char line[160];
            std::snprintf(line, sizeof line, "graphics: shadow map %d, effects %s, render scale %s",
                          g.renderer.shadow_size(),
                          g.renderer.effect_detail() == EffectDetail::Reduced ? "reduced" : "full",
                          rs.automatic() ? "automatic" : scale);
            c.print(line);
            return true;
        });
    // gpu-restore: every GL object is made again, as when a lost context comes back.
    console.add_command("gpu-restore",
                        [&](std::span<const std::string_view> words, Console&, std::string& err) {
                            if (!words.empty()) {
                                err = "usage: gpu-restore";
                                return false;
                            }
                            return g.renderer.restore_gpu(err);
                        });
    // render-scale S|auto: the 3D view's share of the window's resolution from here on.
    console.add_command(
        "render-scale", [&](std::span<const std::string_view> words, Console&, std::string& err) {
            // A scratch set of options, used only to receive what parse_render_scale() reads; the
            // game's own options are not touched.
            PlayOptions o;
            if (words.size() != 1 || !parse_render_scale(words[0], o)) {
                err = "usage: render-scale S|auto (S from 0.25 to 1)";
                return false;
            }
            if (o.scale == PlayOptions::Scale::Automatic)
                g.renderer.scale().set_automatic(highest_render_scale(), 0, kViewPixelBudget);
            else
                g.renderer.scale().set_fixed(o.render_scale);
            return true;
        });
    // A figure for benchmarks: the frames drawn per second of wall time since `stopwatch start`.
    auto since = std::chrono::steady_clock::now();
    // Until the first `stopwatch start`, a reading counts from the registration of these commands
    // and from zero drawn frames.
    long long drawn_then = 0;
    console.add_command(
        "stopwatch", [&](std::span<const std::string_view> words, Console& c, std::string& err) {
            auto now = std::chrono::steady_clock::now();
            if (words.size() == 1 && words[0] == "start") {
                since = now;
                drawn_then = g.drawn;
                return true;
            }
            if (!words.empty()) {
                err = "usage: stopwatch [start]";
                return false;
            }
            // A reading leaves the start alone, so later ones cover the whole stretch since then.
            // 300 frames over 5 seconds print as 60.0 frames per second, and a zero time prints
            // 0.0 instead of dividing by it.
            double s = std::chrono::duration<double>(now - since).count();
            long long n = g.drawn - drawn_then;
            char line[160];
            std::snprintf(line, sizeof line, "%lld frames in %.2f s: %.1f frames per second", n, s,
                          s > 0 ? static_cast<double>(n) / s : 0.0);
            c.print(line);
            return true;
        });
    // Comes last, since the script may use a command from its first line on and so they must be
    // registered by now.
    return console.run(in);
}

} // namespace outpost::render
