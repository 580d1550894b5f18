#pragma once
#include <string>

#include "platform/render/play.h"

namespace outpost::render {

struct PlayGame;

// Runs a window script: the console's commands against the game, one drawn frame per step,
// plus `screenshot FILE`, `bot keys|touch LEVELS [SECONDS]` and `stopwatch [start]`. Returns
// the console's exit status.
int run_script(PlayGame& g, const std::string& file, const PilotMaker& make);

} // namespace outpost::render
