#pragma once

namespace outpost {

class Console;

// Commands that layers below the game add to every console (the simulated ad networks'
// `ads`, the player's `settings`).
void add_platform_console_commands(Console& console);

} // namespace outpost
