#pragma once
#include <string>

namespace outpost {

// Makes sure a prefs file can live at `path` and be written there, creating missing parent
// directories. Touches no existing file. Returns why not, or empty when it can.
std::string check_prefs_location(const std::string& path);

} // namespace outpost
