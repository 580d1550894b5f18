#pragma once
#include <glm/glm.hpp>

#include "platform/frontend/ui_layout.h"

union SDL_Event;

namespace outpost {
class AdTouch;
class InputMapper;
class TouchEditor;
class World;
} // namespace outpost

namespace outpost::render {

class Gamepads;

// Where the window's input goes: what the ads show takes its touches and clicks first (and
// every key while a full-screen ad covers the game); the rest drives the player's controls
// and the interface's buttons through the mapper.
struct DeviceTarget {
    World& world;
    InputMapper& mapper;
    AdTouch& ads;
    UiLayout& ui;             // laid out anew after each event that may have clicked a button
    glm::vec2 window{0};      // drawable pixels
    glm::vec2 to_px{1};       // window units of mouse events to drawable pixels
    Insets cutouts;           // the device's, which the interface and the ads keep clear of
    Gamepads* pads = nullptr; // the game controllers; none: their events go nowhere
    // While it is open, the mouse and fingers work the touch-layout editor alone.
    TouchEditor* editor = nullptr;

    // The window's drawable size, for the routing and the mapper alike.
    void set_window(glm::vec2 px);
    // Lets go of everything held, by the game's controls and by the ads alike.
    void release_all();
};

// One event from SDL (or made by a script as SDL would make it).
void route_event(const SDL_Event& e, DeviceTarget& t);

} // namespace outpost::render
