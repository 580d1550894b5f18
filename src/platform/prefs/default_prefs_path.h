#pragma once
#include <string>

namespace outpost {

// $XDG_DATA_HOME/outpost/prefs.sqlite when XDG_DATA_HOME is set and absolute, else
// $HOME/.local/share/outpost/prefs.sqlite. Empty when neither is usable (no HOME), which
// open_sqlite_prefs refuses with a message rather than writing into the working directory.
std::string default_prefs_path();

} // namespace outpost
