#include "game_types.h"

#include "platform/platform_types.h"

namespace outpost {

void register_all_types() {
    static bool done = false;
    if (done) return;
    done = true;
    register_platform_types();
}

} // namespace outpost
