#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace outpost {

// Hashes std::string and std::string_view alike, so lookups by view build no temporary string.
struct PrefsKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
        return std::hash<std::string_view>{}(key);
    }
};

// The in-memory copy every store reads from.
using PrefsMap = std::unordered_map<std::string, int, PrefsKeyHash, std::equal_to<>>;

} // namespace outpost
