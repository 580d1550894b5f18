/*
 * Maps a kind of shake to a strength and a length, and plays at most one pulse per call, that of
 * the strongest kind present.
 */
#include "platform/render/haptics.h"

#include "platform/render/gamepads.h"

namespace outpost::render {

HapticPulse haptic_pulse(Haptic h) {
    switch (h) {
    case Haptic::HitTaken:
        return {0.6f, 120};
    case Haptic::Kill:
        return {0.35f, 60};
    case Haptic::Blast:
        return {1.0f, 250};
    default:
        return {};
    }
}

void feel(const std::array<int, static_cast<size_t>(Haptic::Count)>& shakes, Gamepads& pads) {
    HapticPulse strongest;
    for (size_t i = 0; i < shakes.size(); ++i) {
        if (shakes[i] <= 0) continue;
        HapticPulse p = haptic_pulse(static_cast<Haptic>(i));
        // Pulses are not summed: a blast together with a hit gives 250 ms at full strength.
        if (p.strength > strongest.strength) strongest = p;
    }
    // No shakes, or only kinds without a pulse, leave ms at 0 and the devices untouched.
    if (strongest.ms <= 0) return;
    pads.rumble(strongest.strength, strongest.ms);
    vibrate_device(strongest.ms);
}

} // namespace outpost::render
