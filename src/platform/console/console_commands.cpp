/*
 * Passes the console on to add_ads_console_command, the one registration made here.
 */
#include "platform/console/console_commands.h"

#include "platform/console/console.h"
#include "platform/sdk/ads_console.h"

namespace outpost {

void add_platform_console_commands(Console& console) {
    add_ads_console_command(console);
}

} // namespace outpost
