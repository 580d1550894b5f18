#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/frontend/input_mapper.h"
#include "platform/frontend/touch_places.h"
#include "platform/settings/touch_layout.h"

namespace outpost {

class PrefsStore;

// The touch-layout editor: the on-screen controls over the live view, where a finger or the
// mouse drags one, two fingers pinch it or a slider sizes it (44 points up), a slider sets
// their opacity, Reset goes back to the interface's own places, Mirror to the other hand's,
// and Save keeps the layout for the screen's shape (Cancel keeps what was saved). Plain
// state: the window routes its pointers here while it is open and draws what it says.
class TouchEditor {
public:
    // Its own controls, laid out from the safe area in the top corner that hides less of the
    // controls.
    enum class Part { None, Reset, Mirror, Cancel, Save, Size, Opacity, Count };
    struct Frame {
        float unit = 1; // window pixels per reference unit (the window's short side / 720)
        PixelBox panel, title;
        PixelBox parts[static_cast<int>(Part::Count)]{};
        const PixelBox& operator[](Part p) const { return parts[static_cast<int>(p)]; }
    };
    static const char* part_name(Part p); // "reset", "mirror", ... ("" for None)

    bool is_open() const { return open_; }
    // Starts from what is stored for the screen's shape (the interface's places where that is
    // not custom), shown on that screen.
    void open(const TouchControlLooks& looks, const TouchLayout& stored, const TouchScreen& screen);
    void close();
    // The window's size, safe area or pixel ratio may change while it is open.
    void set_screen(const TouchScreen& screen);

    void pointer(int64_t id, PointerPhase phase, glm::vec2 at);
    void reset();
    void mirror();
    // The size (points) of the selected control, or the opacity of all (0.2 to 1).
    void set_size(float points);
    void set_opacity(float opacity);
    // Keeps the layout for the screen's shape and closes. Controls left overlapping are
    // moved apart first; where they cannot be, nothing is saved, it stays open and says so.
    bool save(PrefsStore& prefs, std::string& err);
    // Save or Cancel pressed on the editor since last asked (None: neither): the window
    // carries them out, since they need the store and close the editor.
    Part take_asked() {
        Part p = asked_;
        asked_ = Part::None;
        return p;
    }
    // Why Save could not keep the layout ("" when it could, or before).
    const std::string& notice() const { return notice_; }

    const TouchScreen& screen() const { return screen_; }
    DeviceShape shape() const { return device_shape(screen_.points()); }
    // The places shown; `edited()` false: the interface's own (what Save then keeps).
    const TouchLayout& layout() const { return working_; }
    bool edited() const { return edited_; }
    const TouchControlLooks& looks() const { return looks_; }
    int selected() const { return selected_; } // a kTouchControls index, or -1
    // Where a control shown (by its index in looks().controls) is, in window pixels.
    PixelBox box_of(size_t look) const;
    // Its size as the interface builds it, in window pixels.
    glm::vec2 built_size(size_t look) const {
        return look < shapes_.size() ? shapes_[look] : glm::vec2(1);
    }
    // The controls (indices in looks().controls) that overlap another.
    std::vector<bool> overlapping() const;
    Frame frame() const;
    float largest_size() const; // of a control on this screen, in points
    // Where a part of the editor is in window pixels, for scripts and the page's tests: a
    // control ("fire", "move") or a part of its own ("save", "size") at its centre; a part
    // followed by "@F" at F (0 to 1) of the way across it (a slider's left end: "size@0").
    bool point_of(std::string_view name, glm::vec2& out, std::string& err) const;

private:
    struct Held {
        int64_t id = 0;
        Part part = Part::None;
        int look = -1;          // the control it drags, by its index in looks_
        glm::vec2 offset{0.0f}; // from the finger to the control's centre
        glm::vec2 at{0.0f};
    };
    void slide(Part p, glm::vec2 at);
    void press(Part p);
    bool separate();
    // Moves the control `give` off `stay` by the shortest way that lands on nothing kept clear.
    void give_way(size_t give, const PixelBox& stay);
    bool keeps_clear(size_t look) const; // every control but the stick's area
    bool on_kept_clear(const PixelBox& b) const;
    void clear_the_controls();
    Held* held(int64_t id);
    TouchPlace& place(size_t look) {
        return working_.places[static_cast<size_t>(looks_.controls[look].index)];
    }

    bool open_ = false;
    bool edited_ = false;
    TouchControlLooks looks_;
    TouchScreen screen_;
    TouchLayout working_;
    std::vector<glm::vec2> shapes_;    // each control's own shape, from the interface's box
    std::vector<PixelBox> kept_clear_; // the HUD's pieces on this screen
    int selected_ = -1;
    std::vector<Held> pointers_;
    // a pinch: the two fingers' distance and the control's size as it began
    float pinch_from_ = 0, size_from_ = 0;
    std::string notice_;
    Part asked_ = Part::None;
    bool panel_right_ = false; // its panel in the top right corner
};

} // namespace outpost
