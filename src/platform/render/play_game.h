#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/world.h"
#include "platform/frontend/ad_touch.h"
#include "platform/frontend/frame_pacer.h"
#include "platform/frontend/frame_stats.h"
#include "platform/frontend/input_mapper.h"
#include "platform/frontend/minimap_marks.h"
#include "platform/frontend/sound_bank.h"
#include "platform/frontend/subtitles.h"
#include "platform/frontend/touch_editor.h"
#include "platform/render/audio_output.h"
#include "platform/render/device_events.h"
#include "platform/render/device_hands.h"
#include "platform/render/gamepads.h"
#include "platform/render/play.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/settings/settings.h"

namespace outpost::render {

inline constexpr double kFrameTime = 1.0 / 60.0;

// The game in a window: the world, what shows it and sounds it, and the devices that play
// it. The live loop, a script and the browser all step and show it through step() and show().
// The player's settings are read from the store each step, so a change shows at once.
struct PlayGame {
    World& world;
    Settings settings;
    Window window;
    Renderer renderer;
    // The audio thread mixes straight from the bank's decoded sound, so the output (closed
    // when it goes) is declared after the bank and goes first.
    SoundBank bank;
    AudioOutput audio;
    InputMapper mapper;
    Gamepads pads;
    AdTouch ads;
    DeviceTarget devices;
    Subtitles subtitles;
    TouchControlLooks touch_looks; // the on-screen controls as the interface places them
    TouchEditor editor;
    bool with_devices = false; // the devices own the player's controls
    std::unique_ptr<DeviceHands> hands;
    std::unique_ptr<PlayPilot> pilot;                // at the devices instead of a person
    std::function<bool(const World&)> sideways_only; // see PlayOptions
    bool editor_asked = false;
    long long drawn = 0;
    double draw_seconds = 0; // wall time inside the renderer, all frames
    FrameStats intervals;    // between shown frames
    std::chrono::steady_clock::time_point last_shown{};
    // False while the GL context is lost: the game goes on being stepped, nothing is drawn.
    bool gpu_ready = true;
    // The graphics setting the 3D view's scale was last set from; none: from the next step.
    // A scale chosen on the command line holds until the player changes the setting.
    std::optional<GraphicsMode> scale_set_for;

    // The settings page's Edit opens the editor (AppState::on_edit_touch_layout) while the
    // window lasts.
    PlayGame(World& w, const RendererConfig& rc, MinimapSource minimap);
    ~PlayGame();
    PlayGame(const PlayGame&) = delete;
    PlayGame& operator=(const PlayGame&) = delete;

    // One frame of the window: the world steps (unless it waits, upright, for the window to
    // be turned) and the interface's time moves on.
    void step();
    // The touch-layout editor over the live view, the game held still while it is open; it
    // edits the layout of the window's present shape (phone or tablet). It opens as the next
    // frame begins, so that a button's click may ask for it while the devices are being
    // handled (the settings page's Edit).
    void open_touch_layout_editor() { editor_asked = true; }
    // The screen the on-screen controls are placed on now.
    TouchScreen touch_screen();
    float px_per_point() const; // the device's pixel ratio
    // The device's cut-outs (the browser's safe-area insets), for drawing and touches alike.
    void set_cutouts(Insets c);
    void draw();
    void show();
    // A frame of a script: real events are left out, so that it gives the same pictures
    // each run.
    void scripted_frame();

private:
    // The stored layout of the window's shape to the interface, and what the editor was
    // asked to do carried out.
    void follow_touch_layout();
    void open_touch_layout_editor_now();
};

bool hands_kind(std::string_view word, DeviceHands::Kind& out);
bool start_pilot(PlayGame& g, const PilotMaker& make, DeviceHands::Kind kind, std::string& err);

// Frames drawn per second, the renderer's milliseconds a frame and how the intervals between
// frames spread, on standard error; with the live loop's pacer, how often a picture was left
// out to keep the game's pace and how the game's time kept up with real time.
void report_fps(PlayGame& g, double seconds, const FramePacer* pacer = nullptr);
void report(const std::vector<std::string>& lines);

} // namespace outpost::render
