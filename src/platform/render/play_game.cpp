#include "platform/render/play_game.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/engine/camera.h"
#include "platform/files/whole_file.h"
#include "platform/frontend/ad_screen.h"
#include "platform/render/ad_overlay.h"
#include "platform/render/focus_ring.h"
#include "platform/render/haptics.h"
#include "platform/render/minimap_overlay.h"
#include "platform/render/save_notice.h"
#include "platform/render/subtitle_overlay.h"
#include "platform/render/touch_editor_overlay.h"
#include "platform/render/turn_card.h"

namespace outpost::render {

namespace {

// The main camera sees with the window's shape, so the game's own viewport maths (the
// minimap, markers over heads) agrees with the picture.
void fit_camera(World& world, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return;
    if (SceneObject* o = world.main_camera())
        if (Camera* c = o->get_component<Camera>())
            c->aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
}

} // namespace

void report(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) std::fprintf(stderr, "play: %s\n", l.c_str());
}

PlayGame::PlayGame(World& w, const RendererConfig& rc, MinimapSource minimap)
    : world(w), settings(read_settings(w)), renderer(rc),
      bank(w.assets().path("audio")), devices{w,      mapper, ads, renderer.layout(),
                                              {0, 0}, {1, 1}, {}} {
    devices.pads = &pads;
    bank.wait_for(&w.assets(), "audio");
    renderer.sprites_wait_for(&w.assets(), "sprites");
    renderer.add_overlay(std::make_unique<MinimapOverlay>(std::move(minimap)));
    renderer.add_overlay(std::make_unique<SubtitleOverlay>(subtitles, settings));
    renderer.add_overlay(std::make_unique<AdOverlay>());
    renderer.add_overlay(std::make_unique<FocusRing>(mapper));
    renderer.add_overlay(std::make_unique<TouchEditorOverlay>(editor));
    renderer.add_overlay(std::make_unique<SaveNotice>());
    devices.editor = &editor;
    w.app().on_edit_touch_layout = [this] { open_touch_layout_editor(); };
    std::string err;
    if (!subtitles.load(w.assets().path("audio") + "/lines.json", err)) report({err});
    std::string file = w.assets().path("ui") + "/touch_controls.json", text, why;
    if (!read_whole_file(file, FileKind::Data, text, why) ||
        !parse_touch_controls(text, touch_looks, why))
        report({file + " " + why + "; the touch layout editor has no controls to place"});
}

PlayGame::~PlayGame() {
    world.app().on_edit_touch_layout = nullptr;
}

TouchScreen PlayGame::touch_screen() {
    // the safe area as the interface was laid out in it, banners and all
    layout_ui(world, devices.window, devices.ui, devices.cutouts);
    return {devices.window, devices.ui.safe, px_per_point()};
}

float PlayGame::px_per_point() const {
    // Mouse and finger events come in the window's points (CSS pixels in the browser), the
    // drawing in its pixels.
    float k = devices.to_px.x;
    return k > 0 && std::isfinite(k) ? k : 1;
}

void PlayGame::open_touch_layout_editor_now() {
    editor_asked = false;
    TouchScreen s = touch_screen();
    editor.open(touch_looks,
                read_touch_layout(world.prefs(), world.log(), device_shape(s.points())), s);
    devices.release_all();
}

void PlayGame::follow_touch_layout() {
    if (editor_asked) open_touch_layout_editor_now();
    float ppp = px_per_point();
    devices.ui.px_per_point = ppp;
    // The pilot's hands go by the interface's own places, as it plays with its own style.
    devices.ui.touch =
        pilot ? TouchLayout{}
              : read_touch_layout(world.prefs(), world.log(), device_shape(devices.window / ppp));
    if (!editor.is_open()) return;
    editor.set_screen(touch_screen());
    std::string err;
    switch (editor.take_asked()) {
    case TouchEditor::Part::Save:
        if (editor.save(world.prefs(), err)) {
            devices.ui.touch = read_touch_layout(world.prefs(), world.log(), editor.shape());
        } else {
            report({"touch layout not saved: " + err});
        }
        break;
    case TouchEditor::Part::Cancel:
        editor.close();
        break;
    default:
        break;
    }
}

void PlayGame::set_cutouts(Insets c) {
    renderer.set_cutouts(c);
    devices.cutouts = c;
}

void PlayGame::step() {
    settings = read_settings(world);
    GraphicsQuality quality = graphics_quality(settings.graphics);
    renderer.set_graphics(quality);
    if (scale_set_for != settings.graphics) {
        apply_render_scale(quality, renderer.scale());
        scale_set_for = settings.graphics;
    }
    follow_touch_layout();
    renderer.hide_touch_controls(editor.is_open());
    renderer.advance(kFrameTime);
    if (editor.is_open()) {
        // The game waits while the player places the controls, nothing of it held.
        devices.release_all();
        return;
    }
    glm::ivec2 size = window.size();
    if (upright(glm::vec2(size))) {
        // Nothing is touched under the card, and a fight waits for the window to be turned.
        devices.release_all();
        if (sideways_only && sideways_only(world)) return;
    }
    fit_camera(world, size);
    if (pilot) {
        // What the pilot wrote into the input is what it wants its hands to do; the
        // mapper then writes the input from the devices, as for a person.
        pilot->before_frame();
        hands->controls(world.input());
    }
    if (with_devices) {
        // A full-screen ad covers the game: nothing held goes on acting under it. The
        // ad's own touches stay, or a press on its close box that lasts a frame is lost.
        if (full_screen_ad(world)) mapper.release_all();
        // The pilot plays with the bot's own style, never with the settings of the person
        // whose store it plays on.
        if (pilot)
            mapper.set_player_look(1, 1, 1);
        else
            mapper.set_player_look(settings.look_touch, settings.look_mouse, settings.look_pad);
        if (pads.count() > 0) {
            // The last picture's layout may name objects a load between frames removed:
            // the pad's focus works on the interface as it stands.
            layout_ui(world, devices.window, devices.ui, devices.cutouts);
            pads.poll(mapper);
            mapper.pad_frame(devices.ui);
        }
        mapper.write(world);
        ControlStyle bots;
        bots.device = mapper.look_device();
        world.input().set_style(pilot ? bots : control_style(settings, mapper.look_device()));
    }
    world.step(kFrameTime);
    if (with_devices) mapper.frame_done();
    if (pilot) pilot->after_frame();
    subtitles.update(world);
    auto shakes = world.app().take_shakes();
    if (settings.haptics && !pilot) feel(shakes, pads);
    audio.sync(world, bank,
               {settings.music_volume, settings.voices_volume, settings.effects_volume});
    report(bank.take_errors());
}

void PlayGame::draw() {
    auto start = std::chrono::steady_clock::now();
    renderer.render(world, window.size(), with_devices ? &mapper : nullptr);
    draw_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report(renderer.take_errors());
}

void PlayGame::show() {
    if (!gpu_ready) return;
    draw();
    window.present();
    ++drawn;
    auto now = std::chrono::steady_clock::now();
    if (drawn > 1) {
        double s = std::chrono::duration<double>(now - last_shown).count();
        intervals.add(s);
        renderer.scale().frame_shown(s);
    }
    last_shown = now;
}

void PlayGame::scripted_frame() {
    window.pump(nullptr);
    step();
    show();
}

bool hands_kind(std::string_view word, DeviceHands::Kind& out) {
    if (word == "keys")
        out = DeviceHands::Kind::Keys;
    else if (word == "touch")
        out = DeviceHands::Kind::Touch;
    else
        return false;
    return true;
}

bool start_pilot(PlayGame& g, const PilotMaker& make, DeviceHands::Kind kind, std::string& err) {
    if (!make) {
        err = "no bot to play";
        return false;
    }
    g.hands = std::make_unique<DeviceHands>(g.devices, kind);
    g.pilot = make(g.world, *g.hands);
    g.with_devices = true;
    return true;
}

void report_fps(PlayGame& g, double s, const FramePacer* pacer) {
    glm::ivec2 sz = g.window.size();
    std::fprintf(stderr, "play: %lld frames drawn in %.2f s: %.1f frames per second at %dx%d\n",
                 g.drawn, s, s > 0 ? static_cast<double>(g.drawn) / s : 0.0, sz.x, sz.y);
    // the time the renderer takes to issue a frame, before the picture is shown
    std::fprintf(stderr, "play: %.2f ms a frame to draw\n",
                 g.drawn > 0 ? 1000 * g.draw_seconds / static_cast<double>(g.drawn) : 0.0);
    const FrameStats& f = g.intervals;
    std::fprintf(stderr,
                 "play: frame intervals: median %.1f ms, 95th percentile %.1f ms, %.1f%% of "
                 "frames over 33 ms\n",
                 f.quantile_ms(0.5), f.quantile_ms(0.95),
                 100 * f.share_over(1000 * RenderScale::kLateSeconds));
    const RenderScale& rs = g.renderer.scale();
    std::fprintf(stderr, "play: render scale %s %.2f (from %.2f to %.2f; %d steps down, %d up)\n",
                 rs.automatic() ? "automatic, now" : "fixed at", rs.value(sz), rs.lowest_seen(),
                 rs.highest_seen(), rs.steps_down(), rs.steps_up());
    if (!pacer) return;
    long long frames = g.drawn + pacer->draws_dropped();
    double game = static_cast<double>(pacer->steps()) * FramePacer::kStep;
    std::fprintf(stderr,
                 "play: %lld pictures left out to keep the game's pace (%.1f%% of frames); "
                 "%.2f s of game time lost to stalls; the game ran at %.3f of real time\n",
                 pacer->draws_dropped(),
                 frames > 0 ? 100.0 * static_cast<double>(pacer->draws_dropped()) /
                                  static_cast<double>(frames)
                            : 0.0,
                 pacer->seconds_lost(), s > 0 ? game / s : 0.0);
}

} // namespace outpost::render
