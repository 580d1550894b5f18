#pragma once

namespace outpost {

class Console;

// `settings list`, `settings get KEY`, `settings set KEY VALUE`: the player's settings as the
// game uses them (a stored value out of range reads as its nearest), and a change as a
// settings screen makes it (a value the setting may not hold is refused). `prefs` reads and
// writes the same keys as they are stored.
void add_settings_console_command(Console& console);

} // namespace outpost
