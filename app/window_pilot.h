#pragma once
#include <cstdint>

#include "platform/render/play.h"

namespace outpost {

// The built-in bot as the window's pilot: it plays from whatever screen is up, its touches
// and controls worked by the window's device hands, and its transcript goes to stdout.
PilotMaker bot_pilot(uint64_t seed);

} // namespace outpost
