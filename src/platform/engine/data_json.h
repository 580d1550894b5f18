#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace outpost {

// Deepest nesting of lists and objects a data file may hold. Shipped files stay below 16;
// the limit keeps whatever walks a value recursively far from the end of the stack.
inline constexpr int kMaxDataDepth = 64;

// Parses the JSON of a data file without throwing. A fault (bad syntax, a number beyond a
// double, nesting past kMaxDataDepth) gives false and `err` naming the file, the object
// (by the `name`s around the fault) and where in the file it lies.
bool parse_data_json(std::string_view text, const std::string& file, nlohmann::json& out,
                     std::string& err);

} // namespace outpost
