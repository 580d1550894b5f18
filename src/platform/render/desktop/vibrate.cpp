// A desktop has no vibration of its own: its shakes go to the gamepad alone.
#include "platform/render/haptics.h"

namespace outpost::render {

void vibrate_device(int) {}

} // namespace outpost::render
