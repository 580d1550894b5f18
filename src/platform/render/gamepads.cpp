/*
 * Keeps the list of open SDL controllers and feeds their buttons and axes to an InputMapper. Pads
 * enter the list through scan, run at construction and on each device-added event, and leave it on
 * a removal event or in the destructor. active_ holds the instance id of the pad used last; button
 * events and firm axis pushes move it, and style, name, poll and rumble all follow it through
 * active.
 */
#include "platform/render/gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/frontend/input_mapper.h"

namespace outpost::render {

PadStyle style_of(SDL_GameController* c) {
    switch (SDL_GameControllerGetType(c)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE:
        return PadStyle::Xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
        return PadStyle::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
        return PadStyle::Nintendo;
    default: {
        // The browser's pads carry no type, and their controller's name is the mapping's
        // ("Standard Gamepad"); the joystick's is the Gamepad API's id, which names the maker.
        const char* name = SDL_JoystickName(SDL_GameControllerGetJoystick(c));
        // The joystick's name is tried first, and the controller's only when the first tells
        // nothing. SDL may return null for either, which becomes an empty string.
        PadStyle s = pad_style_from_name(name ? name : "");
        if (s != PadStyle::Generic) return s;
        name = SDL_GameControllerName(c);
        return pad_style_from_name(name ? name : "");
    }
    }
}

Gamepads::Gamepads() {
    // On failure ready_ stays false, so scan returns at once and the destructor does not quit a
    // subsystem that never started.
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_) std::fprintf(stderr, "play: no gamepads (%s)\n", SDL_GetError());
    scan();
}

Gamepads::~Gamepads() {
    // Controllers are closed before the subsystem that owns them shuts down.
    for (const Pad& p : pads_) SDL_GameControllerClose(p.controller);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::scan() {
    if (!ready_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // The loop index is only a position that shifts as devices come and go; the instance id
        // stays with a connected device. Comparing ids lets scan run repeatedly without opening a
        // pad twice.
        int id = SDL_JoystickGetDeviceInstanceID(i);
        if (std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; }))
            continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (!c) continue;
        pads_.push_back({c, id, style_of(c)});
        const char* name = SDL_JoystickName(SDL_GameControllerGetJoystick(c));
        std::fprintf(stderr, "play: gamepad '%s' (%s symbols)\n", name ? name : "",
                     std::string(style_name(pads_.back().style)).c_str());
        // Only the first pad takes the role by being found; later ones have to be used.
        if (active_ < 0) active_ = id;
    }
}

const Gamepads::Pad* Gamepads::active() const {
    for (const Pad& p : pads_)
        if (p.id == active_) return &p;
    // Falls back to the first pad when active_ matches none in the list. The pointer goes into
    // pads_, so it must not be kept across a scan or a removal.
    return pads_.empty() ? nullptr : &pads_.front();
}

PadStyle Gamepads::style() const {
    const Pad* p = active();
    return p ? p->style : PadStyle::Generic;
}

std::string Gamepads::name() const {
    const Pad* p = active();
    const char* n = p ? SDL_GameControllerName(p->controller) : nullptr;
    return n ? n : "";
}

void Gamepads::poll(InputMapper& mapper) {
    const Pad* p = active();
    if (!p) return;
    // The cast relies on PadAxis numbering its axes as SDL does. Dividing by 32767 makes 16384
    // about 0.5, and the lowest value, -32768, falls a hair below -1.
    for (int a = 0; a < static_cast<int>(PadAxis::Count); ++a)
        mapper.pad_axis(static_cast<PadAxis>(a),
                        static_cast<float>(SDL_GameControllerGetAxis(
                            p->controller, static_cast<SDL_GameControllerAxis>(a))) /
                            32767.0f);
}

void Gamepads::rumble(float strength, int ms) {
    const Pad* p = active();
    // A negative time would become a huge one in the unsigned cast below.
    if (!p || ms <= 0) return;
    // Both motors get the same level: 0.5 gives 32767 of 65535.
    auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    SDL_GameControllerRumble(p->controller, level, level, static_cast<Uint32>(ms));
}

bool Gamepads::event(const SDL_Event& e, InputMapper& mapper, const UiLayout& ui) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device SDL passes a device index, not an instance id, so the whole list is
        // scanned instead of using it.
        scan();
        return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = std::find_if(pads_.begin(), pads_.end(),
                               [&](const Pad& p) { return p.id == e.cdevice.which; });
        if (it != pads_.end()) {
            SDL_GameControllerClose(it->controller);
            pads_.erase(it);
        }
        if (active_ == e.cdevice.which) {
            // The first pad left takes over; with none left, -1 lets the next scan choose.
            active_ = pads_.empty() ? -1 : pads_.front().id;
            mapper.pad_gone();
        }
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Buttons beyond PadButton's range are dropped before the cast, yet still count as
        // handled.
        if (e.cbutton.button >= static_cast<int>(PadButton::Count)) return true;
        active_ = e.cbutton.which;
        // Set before the button is passed on, so the mapper already has this pad's style when it
        // acts.
        mapper.set_pad_style(style());
        mapper.pad_button(static_cast<PadButton>(e.cbutton.button),
                          e.type == SDL_CONTROLLERBUTTONDOWN, ui);
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        if (e.caxis.axis >= static_cast<int>(PadAxis::Count)) return true;
        float v = static_cast<float>(e.caxis.value) / 32767.0f;
        // A stick at rest jitters about its middle; only a real push makes this pad the one.
        if (std::fabs(v) > 0.3f) {
            active_ = e.caxis.which;
            mapper.set_pad_style(style());
        }
        // Small values are passed on too, so the mapper also hears of a stick returning to its
        // middle.
        mapper.pad_axis(static_cast<PadAxis>(e.caxis.axis), v);
        return true;
    }
    default:
        return false;
    }
}

} // namespace outpost::render
