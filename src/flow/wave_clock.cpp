/*
 * Compares a wave's wait between spawns, 1 / rate, with the level's clock and words the refusal
 * when the wait is longer. wave_fits_clock is the shared test; the two console checks differ in
 * which number is new and therefore gets the bound.
 */
#include "flow/wave_clock.h"

#include <vector>

#include "flow/LevelManager.h"
#include "flow/Wave.h"
#include "flow/Wavespawner.h"
#include "platform/engine/reflect/codec.h"
#include "platform/engine/world.h"

namespace outpost {

bool wave_fits_clock(float count, float rate, float clock) {
    // A wave with nothing to spawn fits, and so does a rate that is zero, negative or NaN, which
    // keeps 1 / rate from dividing by zero. Equality fits too.
    return count <= 0 || !(rate > 0) || 1 / rate <= clock;
}

namespace {
// "must be at least <bound_name> (<bound>), so that ..., got <value>"
std::string bound_error(std::string bound_name, float bound, float value) {
    std::string err = "must be at least " + bound_name + " (";
    codec::print_float(bound, err);
    err += "), so that the wait between spawns fits the level's clock, got ";
    codec::print_float(value, err);
    return err;
}
} // namespace

std::string rate_bound_error(float rate, float clock) {
    return bound_error("1 / LevelTotalTime", 1 / clock, rate);
}

bool rate_fits_level_clock(const Wave& wave, const float& rate, World& w, std::string& err) {
    (void)w;
    const LevelManager* level = LevelManager::instance.get();
    // Without a current level there is no clock to compare with, so the rate is accepted.
    if (!level || wave_fits_clock(wave.count, rate, level->LevelTotalTime)) return true;
    err = rate_bound_error(rate, level->LevelTotalTime);
    return false;
}

bool clock_fits_wave_rates(const LevelManager& level, const float& clock, World& w,
                           std::string& err) {
    if (LevelManager::instance.get() != &level) return true; // not the clock the waves run by
    std::vector<Wavespawner*> spawners;
    w.find_components(spawners, true);
    for (Wavespawner* spawner : spawners) {
        for (size_t i = 0; i < spawner->waves.size(); ++i) {
            const Wave& wave = spawner->waves[i];
            if (wave_fits_clock(wave.count, wave.rate, clock)) continue;
            // A wave that does not fit has a rate above 0. A rate of 0.02 asks for a clock of at
            // least 50.
            err = bound_error("1 / the rate of wave " + std::to_string(i) +
                                  " of the Wavespawner on '" + spawner->object().path() + "'",
                              1 / wave.rate, clock);
            return false;
        }
    }
    return true;
}

} // namespace outpost
