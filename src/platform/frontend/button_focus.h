#pragma once
#include <glm/glm.hpp>

#include "platform/engine/ref.h"

namespace outpost {

class Button;
struct UiItem;
struct UiLayout;

// The button a gamepad points at on a screen: it moves from button to button by direction,
// as the eye would, and the pad's confirm button clicks it.
class ButtonFocus {
public:
    // The focused button while it is on show and takes clicks; else the one nearest the
    // screen's top left, which takes the focus (none when no button takes clicks). A way back
    // in the top band (the Escape button there) takes it only where no other button is.
    Button* current(const UiLayout& ui);
    // The focus goes to the nearest button that lies that way (x right, y down) of the
    // focused one, favouring those straight on; it stays where it is when none does.
    void move(const UiLayout& ui, glm::vec2 dir);
    void clear() { focus_ = nullptr; }

private:
    Ref<Button> focus_;
};

// Where a button was laid out, or nullptr when it is not on show.
const UiItem* item_of(const UiLayout& ui, const Button* b);
// Whether a level's on-screen controls are up: a shown button holds a control.
bool controls_shown(const UiLayout& ui);

} // namespace outpost
