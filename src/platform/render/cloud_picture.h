#pragma once
#include <cstdint>
#include <vector>

namespace outpost::render {

// The sky's clouds as a picture that wraps at its edges, `size` pixels a side (a power of
// two), RGBA rows: red heaped clouds in a few large masses, green thin high streaks, blue a
// finer grain that breaks up the edges of both, alpha full. The same bytes every time.
std::vector<uint8_t> cloud_picture(int size);

} // namespace outpost::render
