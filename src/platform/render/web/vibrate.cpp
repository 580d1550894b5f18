// A phone's browser vibrates where it can (navigator.vibrate); elsewhere nothing happens.
#include <emscripten.h>

#include "platform/render/haptics.h"

namespace outpost::render {

void vibrate_device(int ms) {
    // clang-format off
    EM_ASM({
        if (typeof navigator !== 'undefined' && navigator.vibrate) navigator.vibrate($0);
    }, ms);
    // clang-format on
}

} // namespace outpost::render
