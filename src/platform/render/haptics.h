#pragma once
#include <array>

#include "platform/app/app_state.h"

namespace outpost::render {

class Gamepads;

// How a shake feels: its strength (0 to 1) and how long it lasts.
struct HapticPulse {
    float strength = 0;
    int ms = 0;
};
HapticPulse haptic_pulse(Haptic h);

// What a frame's shakes ask of the devices: the strongest of them, on the gamepad used last
// and on the device itself where it vibrates (a phone's browser).
void feel(const std::array<int, static_cast<size_t>(Haptic::Count)>& shakes, Gamepads& pads);

// The device's own vibration, where it has one; each back end has its own (desktop/, web/).
void vibrate_device(int ms);

} // namespace outpost::render
