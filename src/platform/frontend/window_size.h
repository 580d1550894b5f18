#pragma once
#include <string_view>

#include <glm/glm.hpp>

namespace outpost {

// "1280x720" into a size; false for anything else, or a side outside 64..16384.
bool parse_window_size(std::string_view text, glm::ivec2& out);

} // namespace outpost
