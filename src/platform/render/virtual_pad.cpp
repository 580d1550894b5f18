#include "platform/render/virtual_pad.h"

#include <SDL.h>

#include <algorithm>

namespace outpost::render {

namespace {

struct Maker {
    Uint16 vendor, product;
    const char* name;
};

// USB numbers SDL knows each maker's pad by (so that it tells its type as for a real one).
Maker maker_of(PadStyle s) {
    switch (s) {
    case PadStyle::Xbox:
        return {0x045e, 0x028e, "Xbox 360 Controller"};
    case PadStyle::PlayStation:
        return {0x054c, 0x09cc, "PS4 Controller"};
    case PadStyle::Nintendo:
        return {0x057e, 0x2009, "Nintendo Switch Pro Controller"};
    default:
        return {0, 0, "Test Gamepad"};
    }
}

} // namespace

VirtualPad::~VirtualPad() {
    detach();
}

int VirtualPad::on_rumble(void* self, unsigned short low, unsigned short high) {
    auto* me = static_cast<VirtualPad*>(self);
    ++me->rumbles_;
    me->last_rumble_ = std::max(low, high);
    return 0;
}

bool VirtualPad::attach(PadStyle style, std::string& err) {
    detach();
    rumbles_ = last_rumble_ = 0;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        err = std::string("no gamepads: ") + SDL_GetError();
        return false;
    }
    Maker m = maker_of(style);
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = static_cast<Uint16>(PadButton::Count);
    d.vendor_id = m.vendor;
    d.product_id = m.product;
    d.name = m.name;
    d.userdata = this;
    d.Rumble = &VirtualPad::on_rumble;
    index_ = SDL_JoystickAttachVirtualEx(&d);
    if (index_ >= 0) {
        // SDL's own table would give a known maker's pad that maker's wiring (a d-pad on a
        // hat this one lacks): this one's buttons and axes are in SDL's order.
        char guid[64];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index_), guid, sizeof guid);
        std::string mapping = std::string(guid) + "," + m.name +
                              ",a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,"
                              "rightstick:b8,leftshoulder:b9,rightshoulder:b10,dpup:b11,"
                              "dpdown:b12,dpleft:b13,dpright:b14,leftx:a0,lefty:a1,rightx:a2,"
                              "righty:a3,lefttrigger:a4,righttrigger:a5,";
        SDL_GameControllerAddMapping(mapping.c_str());
    }
    joystick_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
    if (!joystick_) {
        err = std::string("cannot make a gamepad: ") + SDL_GetError();
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        index_ = -1;
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return false;
    }
    // Triggers rest at their least, which is the axis's bottom.
    for (PadAxis a : {PadAxis::LeftTrigger, PadAxis::RightTrigger}) axis(a, 0);
    return true;
}

void VirtualPad::detach() {
    if (index_ < 0) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(index_);
    index_ = -1;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void VirtualPad::button(PadButton b, bool down) {
    if (!joystick_) return;
    SDL_JoystickSetVirtualButton(joystick_, static_cast<int>(b), down ? 1 : 0);
}

void VirtualPad::axis(PadAxis a, float value) {
    if (!joystick_) return;
    float v = std::clamp(value, -1.0f, 1.0f);
    bool trigger = a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger;
    // A virtual controller's triggers run over the whole axis, -32768 at rest.
    float raw = trigger ? -32768.0f + v * 65535.0f : v * 32767.0f;
    SDL_JoystickSetVirtualAxis(joystick_, static_cast<int>(a),
                               static_cast<Sint16>(std::clamp(raw, -32768.0f, 32767.0f)));
}

} // namespace outpost::render
