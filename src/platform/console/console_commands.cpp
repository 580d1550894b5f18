#include "platform/console/console_commands.h"

#include "platform/console/console.h"

namespace outpost {

void add_platform_console_commands(Console& console) { (void)console; }

} // namespace outpost
