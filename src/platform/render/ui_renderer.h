#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/frontend/input_mapper.h"
#include "platform/frontend/ui_layout.h"
#include "platform/render/font.h"
#include "platform/render/quad_batch.h"
#include "platform/render/skin.h"
#include "platform/render/sprites.h"

namespace outpost::render {

// Where a text's lines land in their box, at the pixel size the font draws them.
struct TextInk {
    int px = 0;
    PixelBox box;
};

// The faces texts are set in: the body face, and the display face of titles and figures.
struct Fonts {
    Font& body;
    Font& display;
};

// Draws laid-out interfaces: images (a sprite of the skin in nine slices or whole, a picture
// of the sprite folder, else their colour; a fill below 1 as a bar from the left), texts
// (placed across their rectangle as they align, wrapped to its width, over a soft shadow),
// and buttons' looks: the skin's pressed or unusable sprite where it has one; brighter and a
// little smaller, with all they hold, while held down or just clicked; faded while not usable.
// Each screen (a canvas's child) fades in as it comes and out as it goes, over kFade seconds
// of the window's frames; what a touch reaches is never faded. The on-screen controls are
// left out while a gamepad is in use.
class UiRenderer {
public:
    static constexpr double kFade = 0.15;
    // What leaves is gone a little sooner, so that a screen that came has it gone as it settles.
    static constexpr double kFadeOut = 0.12;

    UiRenderer(QuadBatch& batch, Fonts fonts, Sprites& sprites, Skin& skin)
        : batch_(batch), fonts_(fonts), sprites_(sprites), skin_(skin) {}

    // The window's time moves on (a frame shown): the fades go on with it.
    void advance(double seconds) { now_ += seconds; }
    // `hide_controls`: the on-screen controls are left out (the touch-layout editor shows its
    // own).
    void draw(const UiLayout& ui, const InputMapper* mapper, bool hide_controls = false);
    // One laid-out object again, as it looks when nothing holds it (for pictures drawn over
    // the interface that must keep a part of it on top).
    void redraw(const UiItem& item);
    // Text in a box, centred (also for the window's own pictures).
    void text(const PixelBox& box, const std::string& s, float px, glm::vec4 color,
              bool display = false, float align = 0.5f);
    TextInk ink(const PixelBox& box, const std::string& s, float px, bool display = false);
    // A sprite of the skin over a box (nine slices when it has a border; fitted whole, its
    // shape kept, when not); false when the skin has no such sprite.
    bool skin_sprite(const std::string& name, const PixelBox& box, glm::vec4 color, float scale,
                     float fill = 1);
    // The movement stick while a finger holds it.
    void stick(const InputMapper::Stick& s);

private:
    struct Look {
        float alpha = 1;        // the screen's fade
        bool down = false;      // its button is held or was just clicked
        glm::vec2 centre{0.0f}; // of that button, which what it holds shrinks towards
    };
    bool pressed(const Button& b, const InputMapper* mapper);
    void draw_item(const UiItem& item, const Look& look);
    void nine(const SkinSprite& s, const PixelBox& box, glm::vec4 color, float border);
    float screen_alpha(uint64_t screen);
    void draw_leaving();

    QuadBatch& batch_;
    Fonts fonts_;
    Sprites& sprites_;
    Skin& skin_;
    struct ClickSeen {
        int clicks = 0;
        int frames_left = 0;
        bool used = false;
    };
    std::map<uint64_t, ClickSeen> clicks_; // by object serial
    double now_ = 0;
    struct Shown {
        double since = 0;
        bool used = false;
    };
    std::map<uint64_t, Shown> screens_; // screens on show, by serial, and since when
    // What went off screen lately, drawn fading out as it was last laid out.
    struct Leaving {
        Ref<SceneObject> object;
        PixelBox box;
        float scale = 1;
        uint64_t screen = 0;
        double since = 0;
        float opacity = 1;
    };
    std::vector<Leaving> leaving_;
    std::vector<Leaving> last_; // the frame before's items, for what leaves
};

} // namespace outpost::render
