#pragma once
#include <string>

namespace outpost {

class World;
class LevelManager;
struct Wave;

// A wave turns to waiting only after the wait that follows its last spawn, so a wave whose
// wait between spawns (1 / rate) is longer than the level's clock cannot end before the clock
// fails the level, and the level cannot be won. (A tiny rate such as 1e-38 is such a wait.)
bool wave_fits_clock(float count, float rate, float clock);

// The refusal of a rate that does not fit `clock`: "must be at least 1 / LevelTotalTime ...".
std::string rate_bound_error(float rate, float clock);

// The console's checks of a running level: a wave's new rate against the level's clock, and a
// new clock against the rates of the waves present.
bool rate_fits_level_clock(const Wave& wave, const float& rate, World& w, std::string& err);
bool clock_fits_wave_rates(const LevelManager& level, const float& clock, World& w,
                           std::string& err);

} // namespace outpost
