#include "platform/prefs/default_prefs_path.h"

#include <cstdlib>

namespace outpost {

std::string default_prefs_path() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored, not resolved.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/outpost/prefs.sqlite";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share/outpost/prefs.sqlite";
    }
    return {};
}

} // namespace outpost
