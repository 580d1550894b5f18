/*
 * Draws the open touch-layout editor from the state of a TouchEditor, which it only reads. The
 * order is the layering: shade, unselected controls, the selected control, then the panel with its
 * title, buttons and sliders. Small helpers share a Painter, which carries the frame and the scale
 * from layout units to pixels. Nearly everything drawn is also entered in the frame's `own` list
 * with the same box, so the recorded layout matches the picture.
 */
#include "platform/render/touch_editor_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/frontend/touch_editor.h"
#include "platform/render/quad_batch.h"
#include "platform/render/ui_renderer.h"

namespace outpost::render {

namespace {

// the skin's palette (tools/flowdata/palette.py)
const glm::vec4 kInk{0.96f, 0.95f, 0.91f, 1}, kInkDark{0.09f, 0.1f, 0.11f, 1};
const glm::vec4 kAmber{0.93f, 0.66f, 0.25f, 1}, kSlate{0.2f, 0.3f, 0.4f, 1};
const glm::vec4 kDanger{0.66f, 0.22f, 0.18f, 1}, kPanel{0.1f, 0.13f, 0.16f, 0.94f};
const glm::vec4 kTrack{0.04f, 0.05f, 0.06f, 0.7f}, kMuted{0.74f, 0.77f, 0.8f, 1};
const glm::vec4 kTouch{0.14f, 0.17f, 0.22f, 0.6f}, kFire{0.75f, 0.2f, 0.15f, 0.75f};
const glm::vec4 kShade{0.02f, 0.03f, 0.05f, 0.5f};

constexpr float kLabelUnits = 24; // a control's word, as the HUD sets it

// Lives for one draw() call, as it holds the frame by reference. `unit` is pixels per layout unit.
struct Painter {
    FrameContext& f;
    float unit;

    // Falls back to a plain quad of the same colour when the skin lacks the sprite, so the part
    // still shows.
    void sprite(const char* name, const PixelBox& b, glm::vec4 c) {
        if (!f.text.skin_sprite(name, b, c, unit)) f.quads.quad(b, c);
    }
    // `units` is the text height before scaling; the pixel height is what gets both drawn and
    // recorded.
    void words(const std::string& path, const PixelBox& b, const std::string& s, float units,
               glm::vec4 c, bool display = false, float align = 0.5f) {
        float px = units * unit;
        f.text.text(b, s, px, c, display, align);
        f.own.push_back({path, "text", b, s, px, display});
    }
    // Four bars just outside the box, leaving its content uncovered. The side bars stop short of
    // the top and bottom ones so that no corner is painted twice. At unit 1 a 100 by 60 box gets
    // bars 4 thick, an outer size of 108 by 68 and side bars 60 high.
    void ring(const PixelBox& b, glm::vec4 c) {
        float t = std::max(2.0f, 4 * unit);
        PixelBox o{b.pos - glm::vec2(t), b.size + glm::vec2(2 * t)};
        f.quads.quad({o.pos, {o.size.x, t}}, c);
        f.quads.quad({{o.pos.x, o.pos.y + o.size.y - t}, {o.size.x, t}}, c);
        f.quads.quad({{o.pos.x, o.pos.y + t}, {t, o.size.y - 2 * t}}, c);
        f.quads.quad({{o.pos.x + o.size.x - t, o.pos.y + t}, {t, o.size.y - 2 * t}}, c);
    }
};

// `i` is the position in the looks list, while look.index is the control's number, used for its
// name and to match the selection; the two must not be swapped.
void control(Painter& p, const TouchEditor& e, size_t i, bool overlapping) {
    const TouchControlLook& look = e.looks().controls[i];
    PixelBox b = e.box_of(i);
    std::string path =
        "touch-editor/" + std::string(kTouchControls[static_cast<size_t>(look.index)]);
    float opacity = e.layout().opacity;
    // An empty icon name is what marks a stick.
    bool stick = look.icon.empty();
    glm::vec4 c = look.name == "FireButton" ? kFire : kTouch;
    // The layout's opacity applies after the lift: at 0.5 an ordinary control gets (0.6 + 0.25) *
    // 0.5 = 0.425.
    c.w = std::min(1.0f, c.w + 0.25f) * opacity; // over a dimmed view, a shade firmer
    if (stick) {
        // the stick's area is shown as the box a thumb may go down in
        p.sprite("panel", b, c);
        float side = std::min(b.size.x, b.size.y) * 0.6f;
        p.sprite("touch", {b.centre() - glm::vec2(side * 0.5f), glm::vec2(side)},
                 {1, 1, 1, 0.35f * opacity});
    } else {
        p.sprite("touch", b, c);
        float side = std::min(b.size.x, b.size.y);
        float icon = side * 0.42f;
        // Raised by a tenth of the side to leave room for the word beneath.
        PixelBox ib{b.centre() - glm::vec2(icon * 0.5f, icon * 0.5f + side * 0.1f),
                    glm::vec2(icon)};
        p.sprite(look.icon.c_str(), ib, {kInk.x, kInk.y, kInk.z, opacity});
    }
    p.f.own.push_back({path, "image", b, "", 0, false});
    // its word as the HUD sets it, where it is readable: not below the interface's smallest
    // text
    float side = std::min(b.size.x, b.size.y);
    glm::vec2 built = e.built_size(i);
    // How large the control is against its built size: built 100 and now 80 gives 0.8, so its word
    // shrinks from 24 to 19.2 units. The floor of 1 prevents a division by zero.
    float k = side / std::max(1.0f, std::min(built.x, built.y));
    // Sticks keep their word at a fixed size however small they get.
    if (stick || k >= kSmallestWithWords) {
        float units = stick ? 28 : kLabelUnits * k;
        PixelBox lb =
            stick ? PixelBox{{b.pos.x, b.centre().y + side * 0.32f}, {b.size.x, 36 * p.unit}}
                  : PixelBox{{b.pos.x, b.centre().y + side * 0.13f}, {b.size.x, side * 0.26f}};
        p.words(path + "/label", lb, look.label, units, kInk);
    }
    // An overlap hides the selection ring, since a control gets one ring at most.
    if (overlapping)
        p.ring(b, kDanger);
    else if (look.index == e.selected())
        p.ring(b, kAmber);
}

// Save alone is amber with dark words, to stand out from the slate buttons.
void button(Painter& p, const TouchEditor& e, TouchEditor::Part part, const char* label) {
    PixelBox b = e.frame()[part];
    bool save = part == TouchEditor::Part::Save;
    p.sprite("button", b, save ? kAmber : kSlate);
    std::string path = std::string("touch-editor/") + TouchEditor::part_name(part);
    p.f.own.push_back({path, "button", b, "", 0, false});
    p.words(path + "/label", b, label, 28, save ? kInkDark : kInk, true);
}

// `t` is the knob's place from 0 to 1; values outside are clamped here, so callers need not do it.
void slider(Painter& p, const TouchEditor& e, TouchEditor::Part part, const std::string& label,
            float t) {
    PixelBox b = e.frame()[part];
    std::string path = std::string("touch-editor/") + TouchEditor::part_name(part);
    p.sprite("button", b, kSlate);
    p.f.own.push_back({path, "button", b, "", 0, false});
    float u = p.unit;
    PixelBox text{b.pos + glm::vec2(14 * u, 0), {150 * u, b.size.y}};
    p.words(path + "/label", text, label, 26, kInk, false, 0);
    // The label takes units 14 to 164, the track starts at 170 and ends 20 short of the right
    // edge: 210 long in a box of 400.
    PixelBox track{{b.pos.x + 170 * u, b.centre().y - 8 * u}, {b.size.x - 190 * u, 16 * u}};
    p.sprite("bar", track, kTrack);
    PixelBox fill = track;
    fill.size.x *= std::clamp(t, 0.0f, 1.0f);
    // A fill of a pixel or less is left out, but the knob still marks the left end.
    if (fill.size.x > 1) p.sprite("bar", fill, kAmber);
    float k = 30 * u;
    p.sprite("disc", {{fill.pos.x + fill.size.x - k * 0.5f, track.centre().y - k * 0.5f}, {k, k}},
             kInk);
}

} // namespace

void TouchEditorOverlay::draw(FrameContext& f) {
    const TouchEditor& e = editor_;
    if (!e.is_open()) return;
    TouchEditor::Frame fr = e.frame();
    Painter p{f, fr.unit};
    f.quads.quad({{0, 0}, f.window}, kShade);
    // the game under it takes no touch while it is open
    f.own.push_back({"touch-editor", "cover", {{0, 0}, f.window}, "", 0, false});

    // the selected control is drawn last, on top, as a touch finds it first
    std::vector<bool> over = e.overlapping();
    const auto& looks = e.looks().controls;
    // The first pass draws every control except the selected one, the second just that one. With
    // nothing selected the second pass draws nothing.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < looks.size(); ++i)
            if ((looks[i].index == e.selected()) == (pass == 1)) control(p, e, i, over[i]);

    // Comes after the controls, so the panel covers any that lie beneath it.
    p.sprite("panel", fr.panel, kPanel);
    f.own.push_back({"touch-editor/panel", "panel", fr.panel, "", 0, false});
    std::string shape = e.shape() == DeviceShape::Tablet ? "TABLET" : "PHONE";
    // A notice takes the title's place and turns it amber.
    bool trouble = !e.notice().empty();
    p.words("touch-editor/title", fr.title,
            trouble ? e.notice() : "TOUCH LAYOUT: " + shape + (e.edited() ? "" : " (AS BUILT)"), 26,
            trouble ? kAmber : kMuted, true, 0);
    using Part = TouchEditor::Part;
    button(p, e, Part::Reset, "RESET");
    button(p, e, Part::Mirror, "MIRROR");
    button(p, e, Part::Cancel, "CANCEL");
    button(p, e, Part::Save, "SAVE");
    float size = 0;
    // A negative selection means none; the size stays 0 and the clamp below lifts it to the
    // smallest, putting the knob at the left end.
    if (int s = e.selected(); s >= 0) size = e.layout().places[static_cast<size_t>(s)].size;
    float largest = e.largest_size();
    size = std::clamp(size, kSmallestControl, largest);
    // The divisor is kept at 1 or more, as the largest size may equal the smallest.
    slider(p, e, Part::Size, "SIZE " + std::to_string(static_cast<int>(std::lround(size))),
           (size - kSmallestControl) / std::max(1.0f, largest - kSmallestControl));
    float opacity = e.layout().opacity;
    // Maps 0.2..1 onto the track: an opacity of 0.6 reads as 60 and puts the knob halfway.
    slider(p, e, Part::Opacity,
           "OPACITY " + std::to_string(static_cast<int>(std::lround(opacity * 100))),
           (opacity - 0.2f) / 0.8f);
}

} // namespace outpost::render
