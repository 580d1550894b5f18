#pragma once

namespace outpost {

// Whether game time `now` has reached `due`. Times are single-precision floats, and frame
// times that add up to a wait must count as having waited it.
inline bool reached(float now, float due) {
    return now + 1e-4f >= due;
}

} // namespace outpost
