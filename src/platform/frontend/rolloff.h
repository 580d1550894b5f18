#pragma once
#include "platform/audio/audio_source.h"

namespace outpost {

// How loud a positional sound is at `distance` from the listener, 0..1: full up to the
// minimum distance; then falling as min / distance (logarithmic, which holds its level past
// the maximum distance) or in a straight line to silence at the maximum distance (linear).
// A custom curve has no data here and falls as the logarithmic one.
float rolloff_gain(Rolloff r, float distance, float min_distance, float max_distance);

} // namespace outpost
