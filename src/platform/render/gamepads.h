#pragma once
#include <string>
#include <vector>

#include "platform/frontend/pad.h"

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace outpost {
class InputMapper;
struct UiLayout;
} // namespace outpost

namespace outpost::render {

// The game controllers SDL sees: natively its own drivers, in the browser the Gamepad API
// through SDL's back end there. Each is opened as it comes and closed as it goes; the one
// used last says whose symbols the screen shows and takes the rumble.
class Gamepads {
public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Opens every controller SDL knows that is not open yet.
    void scan();
    // One of SDL's controller events, passed to the mapper; false when it was none.
    bool event(const SDL_Event& e, InputMapper& mapper, const UiLayout& ui);

    // The sticks and triggers of the pad used last, as they stand, into the mapper: SDL sends
    // no event for a stick's first push away from the first value it saw (the browser's
    // pads start so), so each frame takes the state and not only the events.
    void poll(InputMapper& mapper);

    size_t count() const { return pads_.size(); }
    PadStyle style() const;
    std::string name() const; // of the pad used last, "" with none
    // Shakes the pad used last, `strength` 0 to 1, where it can.
    void rumble(float strength, int ms);

private:
    struct Pad {
        SDL_GameController* controller;
        int id; // SDL's instance id
        PadStyle style;
    };
    const Pad* active() const;
    std::vector<Pad> pads_;
    int active_ = -1;
    bool ready_ = false;
};

// From SDL's word for the controller's type where it has one, else from its name.
PadStyle style_of(SDL_GameController* c);

} // namespace outpost::render
