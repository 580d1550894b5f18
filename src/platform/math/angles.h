#pragma once

namespace outpost {

// t wrapped into [0, length): t - floor(t / length) * length. length must be positive;
// a non-positive length gives 0 rather than a NaN that would spread through a transform.
float repeat(float t, float length);

// The shortest signed turn in degrees from a to b, in (-180, 180]. Half a turn comes out
// as +180 so that two agents facing away from each other turn the same way.
float delta_angle(float a, float b);

} // namespace outpost
