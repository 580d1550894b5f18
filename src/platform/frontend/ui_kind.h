#pragma once
#include <string_view>

namespace outpost {

class SceneObject;

// What a laid-out object is to a person, as layout files and their checks name it: "button"
// (what a touch presses), "stick" (where a finger moves the player), "text", "image" (a
// picture or a bar), or "panel" (a plate, a backdrop or a bare container holding others).
std::string_view ui_kind(const SceneObject& o);

} // namespace outpost
