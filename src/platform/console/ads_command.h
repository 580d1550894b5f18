#pragma once

namespace outpost {

class Console;

// `ads fill on|off`, `ads close`, `ads status`: drives the world's simulated ad networks.
void add_ads_console_command(Console& console);

} // namespace outpost
