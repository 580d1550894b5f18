/*
 * Lets a player rearrange the touch controls: fingers drag a control, pinch it, or use a panel of
 * buttons and sliders. open() takes a layout into `working_`, pointer() and the setters change it
 * there, and save() writes it to the store. A place keeps its centre as a share of the window and
 * its size in points, while box_of() turns it into the pixel box that hit tests and overlap checks
 * use. `selected_` is a control's index into the places, whereas `look` parameters are positions
 * in `looks_.controls`; the two must not be mixed.
 */
#include "platform/frontend/touch_editor.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/reflect/codec.h"

namespace outpost {

namespace {

// The bottom of the opacity slider, so a control cannot be made invisible.
constexpr float kLeastOpacity = 0.2f;
// Bounds separate(): moving one control may push it onto another, so passes need not settle by
// themselves.
constexpr int kApartPasses = 40;

// Boxes that share half a pixel or less on either axis count as apart, so rounding in the
// placement does not keep separate() busy.
bool overlap(const PixelBox& a, const PixelBox& b) {
    glm::vec2 lo = glm::max(a.pos, b.pos), hi = glm::min(a.pos + a.size, b.pos + b.size);
    return hi.x - lo.x > 0.5f && hi.y - lo.y > 0.5f;
}

} // namespace

// The names are indexed by the value of Part and must keep its order; point_of() finds parts by
// them.
const char* TouchEditor::part_name(Part p) {
    static const char* names[] = {"", "reset", "mirror", "cancel", "save", "size", "opacity"};
    return names[static_cast<int>(p)];
}

// The order matters: set_screen() needs `looks_`, the shapes need `screen_`, and choosing the
// panel's corner at the end needs both the shapes and the working layout.
void TouchEditor::open(const TouchControlLooks& looks, const TouchLayout& stored,
                       const TouchScreen& screen) {
    looks_ = looks;
    set_screen(screen);
    shapes_.clear();
    for (const TouchControlLook& c : looks_.controls)
        shapes_.push_back(interface_box(looks_, c, screen_).size);
    // A stored custom layout counts as edited from the start, so saving it untouched writes it
    // again instead of resetting it.
    edited_ = stored.custom;
    working_ = stored.custom ? stored : interface_layout(looks_, screen_);
    selected_ = looks_.controls.empty() ? -1 : looks_.controls.front().index;
    // The fire control is selected when there is one, else the first in the list, or -1 for an
    // empty list.
    for (const TouchControlLook& c : looks_.controls)
        if (kTouchControls[static_cast<size_t>(c.index)] == "fire") selected_ = c.index;
    pointers_.clear();
    notice_.clear();
    asked_ = Part::None;
    open_ = true;
    clear_the_controls();
}

// Measures the pieces to keep clear from `looks_`, which must therefore be set before this runs.
void TouchEditor::set_screen(const TouchScreen& screen) {
    screen_ = screen;
    kept_clear_.clear();
    for (const TouchControlLook& k : looks_.keep_clear)
        kept_clear_.push_back(interface_box(looks_, k, screen_));
}

void TouchEditor::close() {
    open_ = false;
    pointers_.clear();
}

// A control may be no larger than the screen's shorter side, yet the result never drops below
// kSmallestControl, which keeps the bounds of the clamp in set_size() in order.
float TouchEditor::largest_size() const {
    glm::vec2 pt = screen_.points();
    return std::max(kSmallestControl, std::min(kLargestControl, std::min(pt.x, pt.y)));
}

PixelBox TouchEditor::box_of(size_t look) const {
    const TouchPlace& p = working_.places[static_cast<size_t>(looks_.controls[look].index)];
    return placed_box(p, look < shapes_.size() ? shapes_[look] : glm::vec2(1), screen_);
}

std::vector<bool> TouchEditor::overlapping() const {
    std::vector<bool> out(looks_.controls.size(), false);
    for (size_t i = 0; i < out.size(); ++i)
        for (size_t j = i + 1; j < out.size(); ++j)
            if (overlap(box_of(i), box_of(j))) out[i] = out[j] = true;
    return out;
}

// Lays the panel out afresh on each call, in units of a 720th of the window's shorter side. At
// 1920 by 1080 the unit is 1.5, and the panel is 734 by 242 units, or 1101 by 363 pixels.
TouchEditor::Frame TouchEditor::frame() const {
    Frame f;
    const PixelBox& safe = screen_.safe;
    f.unit = std::max(1e-3f, std::min(screen_.window.x, screen_.window.y) / 720);
    float u = f.unit, pad = 12 * u, gap = 10 * u;
    glm::vec2 button{170 * u, 84 * u}, slider{350 * u, 84 * u};
    // Four buttons and three gaps make 710 units, the same as two sliders of 350 and one gap, so
    // both rows end flush.
    float width = 4 * button.x + 3 * gap;
    f.panel = {safe.pos + glm::vec2(pad), {width + 2 * pad, 242 * u}};
    if (panel_right_) f.panel.pos.x = safe.pos.x + safe.size.x - pad - f.panel.size.x;
    glm::vec2 at = f.panel.pos + glm::vec2(pad);
    f.title = {at, {width, 34 * u}};
    at.y += 40 * u;
    for (Part p : {Part::Reset, Part::Mirror, Part::Cancel, Part::Save}) {
        f.parts[static_cast<int>(p)] = {at, button};
        at.x += button.x + gap;
    }
    at = {f.panel.pos.x + pad, at.y + button.y + gap};
    f.parts[static_cast<int>(Part::Size)] = {at, slider};
    f.parts[static_cast<int>(Part::Opacity)] = {at + glm::vec2(slider.x + gap, 0), slider};
    return f;
}

bool TouchEditor::point_of(std::string_view name, glm::vec2& out, std::string& err) const {
    if (!open_) {
        err = "the touch layout editor is not open";
        return false;
    }
    float across = 0.5f;
    if (size_t at = name.find('@'); at != std::string_view::npos) {
        if (!codec::parse_float(name.substr(at + 1), across) || across < 0 || across > 1) {
            err = "a point across a part is 0 to 1";
            return false;
        }
        name = name.substr(0, at);
    }
    Frame f = frame();
    for (int p = 1; p < static_cast<int>(Part::Count); ++p)
        if (name == part_name(static_cast<Part>(p))) {
            const PixelBox& b = f.parts[p];
            out = {b.pos.x + across * b.size.x, b.centre().y};
            return true;
        }
    for (size_t i = 0; i < looks_.controls.size(); ++i)
        if (kTouchControls[static_cast<size_t>(looks_.controls[i].index)] == name) {
            PixelBox b = box_of(i);
            out = {b.pos.x + across * b.size.x, b.centre().y};
            return true;
        }
    err = "the touch layout editor has no '" + std::string(name) + "'";
    return false;
}

void TouchEditor::clear_the_controls() {
    // The panel takes the top corner that hides less of the controls: after Mirror, the
    // other one.
    float hidden[2] = {0, 0};
    // frame() reads `panel_right_`, so the flag is set for each side in turn to get that side's
    // panel, and settled after the loop.
    for (int side = 0; side < 2; ++side) {
        panel_right_ = side == 1;
        PixelBox panel = frame().panel;
        for (size_t i = 0; i < looks_.controls.size(); ++i) {
            PixelBox b = box_of(i);
            glm::vec2 lo = glm::max(b.pos, panel.pos);
            glm::vec2 hi = glm::min(b.pos + b.size, panel.pos + panel.size);
            if (hi.x > lo.x && hi.y > lo.y) hidden[side] += (hi.x - lo.x) * (hi.y - lo.y);
        }
    }
    // On a tie the panel goes left.
    panel_right_ = hidden[1] < hidden[0];
}

// The pointer is good only until `pointers_` next grows or shrinks.
TouchEditor::Held* TouchEditor::held(int64_t id) {
    for (Held& h : pointers_)
        if (h.id == id) return &h;
    return nullptr;
}

// Down starts a hold, Move drags, slides or pinches, and whatever other phase comes is taken as
// the release. Events for an id that is not held are ignored unless they are a Down.
void TouchEditor::pointer(int64_t id, PointerPhase phase, glm::vec2 at) {
    if (!open_) return;
    if (phase == PointerPhase::Down) {
        if (held(id)) return;
        Held h{id, Part::None, -1, {0, 0}, at};
        Frame f = frame();
        for (int p = 1; p < static_cast<int>(Part::Count); ++p)
            if (f.parts[p].contains(at)) h.part = static_cast<Part>(p);
        // A second finger while one drags a control pinches that control.
        auto dragging = std::find_if(pointers_.begin(), pointers_.end(),
                                     [](const Held& o) { return o.look >= 0; });
        // While a control is dragged, further fingers outside the panel never select another one,
        // so `selected_` is still the dragged control here.
        if (h.part == Part::None && dragging != pointers_.end() && !f.panel.contains(at)) {
            // At least 1, because the pinch divides by it.
            pinch_from_ = std::max(1.0f, glm::length(at - dragging->at));
            size_from_ = working_.places[static_cast<size_t>(selected_)].size;
            h.look = -2; // the pinch's second finger
        } else if (h.part == Part::None && !f.panel.contains(at)) {
            // the selected control is drawn on top, so it is found first
            std::vector<size_t> order;
            for (size_t i = 0; i < looks_.controls.size(); ++i)
                if (looks_.controls[i].index != selected_) order.push_back(i);
            for (size_t i = 0; i < looks_.controls.size(); ++i)
                if (looks_.controls[i].index == selected_) order.push_back(i);
            for (auto it = order.rbegin(); it != order.rend(); ++it)
                if (PixelBox b = box_of(*it); b.contains(at)) {
                    h.look = static_cast<int>(*it);
                    // Remembers where the control was gripped, so its centre does not jump to the
                    // finger.
                    h.offset = b.centre() - at;
                    selected_ = looks_.controls[*it].index;
                    break;
                }
        }
        pointers_.push_back(h);
        // A slider answers the touch itself, without waiting for a move.
        if (h.part == Part::Size || h.part == Part::Opacity) slide(h.part, at);
        return;
    }
    Held* h = held(id);
    if (!h) return;
    h->at = at;
    if (phase == PointerPhase::Move) {
        if (h->part == Part::Size || h->part == Part::Opacity) slide(h->part, at);
        Held* drag = nullptr;
        Held* second = nullptr;
        for (Held& o : pointers_) {
            if (o.look >= 0 && !drag) drag = &o;
            if (o.look == -2) second = &o;
        }
        if (drag && second && (h == drag || h == second)) {
            // The size follows the ratio of the distances: a control of 60 points, pinched from
            // 100 to 150 pixels apart, becomes 90, before set_size() clamps it. The centre stays
            // put meanwhile, whichever of the two fingers moves.
            set_size(size_from_ * glm::length(second->at - drag->at) / pinch_from_);
        } else if (h->look >= 0) {
            // Dragging may leave controls on top of one another; save() moves them apart.
            glm::vec2 centre = (at + h->offset) / glm::max(screen_.window, glm::vec2(1));
            place(static_cast<size_t>(h->look)).centre =
                glm::clamp(centre, glm::vec2(0), glm::vec2(1));
            edited_ = true;
        }
        return;
    }
    Part p = h->part;
    // A button counts only if the finger lifts inside the part it went down on. This is worked out
    // before the erase, which leaves `h` invalid.
    bool on = p != Part::None && frame()[p].contains(at);
    bool dragged = h->look >= 0;
    std::erase_if(pointers_, [id](const Held& o) { return o.id == id; });
    if (on) press(p);
    // After a drag the panel may change corners, but not while another finger is still down.
    if (dragged && pointers_.empty()) clear_the_controls();
}

// Maps the finger's place along the track to the value, and past either end to that end: halfway
// along, the opacity is 0.2 + 0.5 * 0.8 = 0.6.
void TouchEditor::slide(Part p, glm::vec2 at) {
    PixelBox b = frame()[p];
    float t = std::clamp((at.x - b.pos.x) / std::max(1.0f, b.size.x), 0.0f, 1.0f);
    if (p == Part::Size)
        set_size(kSmallestControl + t * (largest_size() - kSmallestControl));
    else
        set_opacity(kLeastOpacity + t * (1 - kLeastOpacity));
}

// Save and Cancel only leave a request in `asked_`; nothing is stored or closed here.
void TouchEditor::press(Part p) {
    if (p == Part::Save || p == Part::Cancel) asked_ = p;
    if (p == Part::Reset) reset();
    if (p == Part::Mirror) mirror();
}

void TouchEditor::reset() {
    working_ = interface_layout(looks_, screen_);
    // Unedited, so that save() resets the stored layout rather than storing a copy of the standard
    // one.
    edited_ = false;
    notice_.clear();
    clear_the_controls();
}

void TouchEditor::mirror() {
    working_ = mirrored(working_);
    // The HUD's own pieces are not mirrored: a control the mirror put on one moves off it.
    separate();
    edited_ = true;
    clear_the_controls();
}

// Does nothing without a selected control. Values that are not finite are turned away first, since
// a NaN would pass through the clamp.
void TouchEditor::set_size(float points) {
    if (selected_ < 0 || !std::isfinite(points)) return;
    working_.places[static_cast<size_t>(selected_)].size =
        std::clamp(points, kSmallestControl, largest_size());
    edited_ = true;
}

void TouchEditor::set_opacity(float opacity) {
    if (!std::isfinite(opacity)) return;
    working_.opacity = std::clamp(opacity, kLeastOpacity, 1.0f);
    edited_ = true;
}

bool TouchEditor::keeps_clear(size_t look) const {
    // The stick's area is a place to put a finger down, drawn only while held: it reaches up
    // to the minimap by design.
    return kTouchControls[static_cast<size_t>(looks_.controls[look].index)] != "move";
}

bool TouchEditor::on_kept_clear(const PixelBox& b) const {
    return std::any_of(kept_clear_.begin(), kept_clear_.end(),
                       [&](const PixelBox& k) { return overlap(b, k); });
}

// Moves control `give` off the box `stay` by changing its centre in the working layout; its size
// is kept.
void TouchEditor::give_way(size_t give, const PixelBox& stay) {
    glm::vec2 window = glm::max(screen_.window, glm::vec2(1));
    PixelBox go = box_of(give);
    glm::vec2 d = go.centre() - stay.centre();
    // How far apart the centres must be on one axis for the boxes to part, with a pixel to spare.
    glm::vec2 reach = (go.size + stay.size) * 0.5f + glm::vec2(1);
    // the shorter way out first; where the safe area's edge stops it, the others
    int first = reach.x - std::abs(d.x) < reach.y - std::abs(d.y) ? 0 : 1;
    glm::vec2 ways[4];
    int n = 0;
    // Each axis gives two ways out, the near side and then the far one. With a reach of 91 and
    // centres 30 apart, they are 61 onwards or 121 back across `stay`.
    for (int axis : {first, 1 - first}) {
        float sign = d[axis] >= 0 ? 1.0f : -1.0f;
        glm::vec2 w{0.0f};
        w[axis] = sign * (reach[axis] - std::abs(d[axis]));
        ways[n++] = w;
        w[axis] = -sign * (reach[axis] + std::abs(d[axis]));
        ways[n++] = w;
    }
    // Judges a way by the box placed_box() would really give, which may differ from the plain
    // shift near an edge.
    auto lands = [&](glm::vec2 w) {
        return placed_box({(go.centre() + w) / window, place(give).size}, shapes_[give], screen_);
    };
    // Free ground touches neither `stay` nor another control, nor a kept-clear piece if this
    // control must avoid those.
    auto free = [&](const PixelBox& b) {
        if (overlap(b, stay) || (keeps_clear(give) && on_kept_clear(b))) return false;
        for (size_t j = 0; j < looks_.controls.size(); ++j)
            if (j != give && overlap(b, box_of(j))) return false;
        return true;
    };
    // a straight way out onto free ground; else the free spot nearest where it was; else a
    // way clear of `stay` at least, for the next pass to carry on from
    for (glm::vec2 w : ways)
        if (free(lands(w))) {
            place(give).centre = (go.centre() + w) / window;
            return;
        }
    constexpr float kGrid = 8;
    float best = -1;
    glm::vec2 nearest{0.0f};
    // Tries centres 8 pixels apart over the whole safe area; `best` stays negative until one is
    // free. Comparing distances first spares most of the overlap tests.
    for (float y = screen_.safe.pos.y; y <= screen_.safe.pos.y + screen_.safe.size.y; y += kGrid)
        for (float x = screen_.safe.pos.x; x <= screen_.safe.pos.x + screen_.safe.size.x;
             x += kGrid) {
            glm::vec2 w = glm::vec2(x, y) - go.centre();
            float dist = glm::dot(w, w);
            if ((best < 0 || dist < best) && free(lands(w))) {
                best = dist;
                nearest = w;
            }
        }
    if (best >= 0) {
        place(give).centre = (go.centre() + nearest) / window;
        return;
    }
    // If no way clears `stay`, the first one is taken all the same.
    glm::vec2 step = ways[0];
    for (glm::vec2 w : ways)
        if (!overlap(lands(w), stay)) {
            step = w;
            break;
        }
    place(give).centre = (go.centre() + step) / window;
}

// Pushes controls apart pass by pass and returns true once a whole pass moves nothing. The moves
// stay in `working_` even when it returns false.
bool TouchEditor::separate() {
    for (int pass = 0; pass < kApartPasses; ++pass) {
        bool moved = false;
        for (size_t i = 0; i < looks_.controls.size(); ++i) {
            for (const PixelBox& k : kept_clear_)
                if (keeps_clear(i) && overlap(box_of(i), k)) {
                    give_way(i, k);
                    moved = true;
                }
            for (size_t j = i + 1; j < looks_.controls.size(); ++j) {
                // The boxes are worked out anew for each pair, as an earlier step of the same pass
                // may have moved either control.
                PixelBox a = box_of(i), b = box_of(j);
                if (!overlap(a, b)) continue;
                // The control the player handled last stays; the other gives way, away from it.
                size_t give = looks_.controls[i].index == selected_ ? j : i;
                // When neither of the two is selected, the one earlier in the list moves.
                give_way(give, give == i ? b : a);
                moved = true;
            }
        }
        if (!moved) return true;
    }
    // The last pass may have moved something and still have ended well, so the outcome is checked
    // once more.
    for (size_t i = 0; i < looks_.controls.size(); ++i) {
        if (keeps_clear(i) && on_kept_clear(box_of(i))) return false;
        for (size_t j = i + 1; j < looks_.controls.size(); ++j)
            if (overlap(box_of(i), box_of(j))) return false;
    }
    return true;
}

// Closes the editor only on success; on a failure after the first check it stays open with the
// edits in place and a notice set.
bool TouchEditor::save(PrefsStore& prefs, std::string& err) {
    if (!open_) {
        err = "the touch layout editor is not open";
        return false;
    }
    DeviceShape s = shape();
    // An unedited layout is not stored: the store is reset for this device shape, and no overlap
    // check is made.
    if (!edited_) {
        if (!reset_touch_layout(prefs, s)) {
            err = "the store did not keep the layout";
            notice_ = "NOT SAVED: THE STORE REFUSED IT";
            return false;
        }
        close();
        return true;
    }
    if (!separate()) {
        err = "the controls do not fit on the screen without overlapping: make some smaller";
        notice_ = "TOO BIG TO FIT APART: MAKE SOME SMALLER";
        return false;
    }
    TouchLayout out = working_;
    out.custom = true;
    // kept as they are shown: on screen and a fingertip across at least
    for (size_t i = 0; i < looks_.controls.size(); ++i) {
        PixelBox b = box_of(i);
        TouchPlace& p = out.places[static_cast<size_t>(looks_.controls[i].index)];
        // Turns the shown box back into stored units: a shorter side of 132 pixels at 2 pixels per
        // point is saved as 66 points.
        p.centre = b.centre() / glm::max(screen_.window, glm::vec2(1));
        p.size = std::min(b.size.x, b.size.y) / screen_.px_per_point;
        p = kept_on_screen(p, screen_.points());
    }
    if (!save_touch_layout(prefs, s, out)) {
        err = "the store did not keep the layout";
        notice_ = "NOT SAVED: THE STORE REFUSED IT";
        return false;
    }
    close();
    return true;
}

} // namespace outpost
