#pragma once
#include <string>

#include "platform/frontend/pad.h"

struct _SDL_Joystick;

namespace outpost::render {

// A gamepad made in SDL (its virtual joystick), as a given maker's pad would show itself:
// for window scripts and tests, so that a pad works the game through SDL's own events.
class VirtualPad {
public:
    VirtualPad() = default;
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool attach(PadStyle style, std::string& err);
    void detach();
    bool attached() const { return index_ >= 0; }
    void button(PadButton b, bool down);
    void axis(PadAxis a, float value); // sticks -1 to 1, triggers 0 to 1
    // How often the game asked it to rumble, and the strength asked last (0 to 0xFFFF).
    int rumbles() const { return rumbles_; }
    int last_rumble() const { return last_rumble_; }

private:
    static int on_rumble(void* self, unsigned short low, unsigned short high);
    int index_ = -1;
    _SDL_Joystick* joystick_ = nullptr; // held open, as SDL sets a virtual one's state
    int rumbles_ = 0;
    int last_rumble_ = 0;
};

} // namespace outpost::render
