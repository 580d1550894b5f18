#include "platform/console/console_commands.h"

#include "platform/console/ads_command.h"
#include "platform/console/console.h"

namespace outpost {

void add_platform_console_commands(Console& console) {
    add_ads_console_command(console);
}

} // namespace outpost
