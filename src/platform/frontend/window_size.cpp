/*
 * Splits the text at its first x, small or capital, and writes `out` only when both sides pass.
 */
#include "platform/frontend/window_size.h"

#include <charconv>

namespace outpost {

bool parse_window_size(std::string_view s, glm::ivec2& out) {
    size_t x = s.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    auto side = [](std::string_view t, int& v) {
        if (t.empty() || t.size() > 5) return false;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        // The whole side must be used up, so "720p" or a second x fails.
        return ec == std::errc() && end == t.data() + t.size() && v >= 64 && v <= 16384;
    };
    glm::ivec2 v;
    if (!side(s.substr(0, x), v.x) || !side(s.substr(x + 1), v.y)) return false;
    out = v;
    return true;
}

} // namespace outpost
