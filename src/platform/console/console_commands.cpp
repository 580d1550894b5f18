/*
 * Registers the `ads` and `settings` commands; the Console constructor calls this, so each console
 * starts with them.
 */
#include "platform/console/console_commands.h"

#include "platform/console/ads_command.h"
#include "platform/console/console.h"
#include "platform/console/settings_command.h"

namespace outpost {

void add_platform_console_commands(Console& console) {
    add_ads_console_command(console);
    add_settings_console_command(console);
}

} // namespace outpost
