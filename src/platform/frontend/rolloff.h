#pragma once
#include "platform/audio/audio_source.h"

namespace outpost {

// How loud a positional sound is at `distance` from the listener, 0..1: full up to the
// minimum distance; then falling as min / distance (logarithmic, which holds its level past
// the maximum distance) or in a straight line to silence at the maximum distance (linear).
// A custom curve has no data here and falls as the logarithmic one.
float rolloff_gain(Rolloff r, float distance, float min_distance, float max_distance);

} // namespace outpost

namespace outpost {

// Far sounds are duller: the cut-off (Hz) of the low-pass a positional sound goes through at
// `distance` metres, full bandwidth up to 10 m, then falling as 1 / distance to 1.2 kHz.
float distance_cutoff(float distance);

// Sound travels at 340 m/s: how late a sound made `distance` metres away is heard.
constexpr float kSpeedOfSound = 340.0f;
inline float travel_delay(float distance) {
    return distance > 0 ? distance / kSpeedOfSound : 0;
}

} // namespace outpost
