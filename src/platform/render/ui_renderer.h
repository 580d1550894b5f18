#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "platform/frontend/input_mapper.h"
#include "platform/frontend/ui_layout.h"
#include "platform/render/font.h"
#include "platform/render/quad_batch.h"
#include "platform/render/sprites.h"

namespace outpost::render {

// Where a text's lines land in their box, at the pixel size the font draws them.
struct TextInk {
    int px = 0;
    PixelBox box;
};

// Draws laid-out interfaces: images (their colour or sprite, a fill below 1 as a bar
// from the left), texts (centred in their rectangle, wrapped to its width), and buttons'
// looks: darker while held down or just clicked, faded while not usable.
class UiRenderer {
public:
    UiRenderer(QuadBatch& batch, Font& font, Sprites& sprites)
        : batch_(batch), font_(font), sprites_(sprites) {}

    void draw(const UiLayout& ui, const InputMapper* mapper);
    // One laid-out object again, as it looks when nothing holds it (for pictures drawn over
    // the interface that must keep a part of it on top).
    void redraw(const UiItem& item);
    // Text centred in a box (also for the window's own pictures).
    void text(const PixelBox& box, const std::string& s, float px, glm::vec4 color);
    TextInk ink(const PixelBox& box, const std::string& s, float px);
    // The movement stick while a finger holds it.
    void stick(const InputMapper::Stick& s);

private:
    bool pressed(const Button& b, const InputMapper* mapper);
    void draw_item(const UiItem& item, bool down);

    QuadBatch& batch_;
    Font& font_;
    Sprites& sprites_;
    struct ClickSeen {
        int clicks = 0;
        int frames_left = 0;
        bool used = false;
    };
    std::map<uint64_t, ClickSeen> clicks_; // by object serial
};

} // namespace outpost::render
