#include "flow/wave_clock.h"

#include <vector>

#include "flow/LevelManager.h"
#include "flow/Wave.h"
#include "flow/Wavespawner.h"
#include "platform/engine/reflect/codec.h"
#include "platform/engine/world.h"

namespace outpost {

bool wave_fits_clock(float count, float rate, float clock) {
    return count <= 0 || !(rate > 0) || 1 / rate <= clock;
}

std::string rate_bound_error(float rate, float clock) {
    std::string err = "must be at least 1 / LevelTotalTime (";
    codec::print_float(1 / clock, err);
    err += "), so that the wait between spawns fits the level's clock, got ";
    codec::print_float(rate, err);
    return err;
}

bool rate_fits_level_clock(const Wave& wave, const float& rate, World& w, std::string& err) {
    (void)w;
    const LevelManager* level = LevelManager::instance.get();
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
            err = "must be at least 1 / the rate of wave " + std::to_string(i) +
                  " of the Wavespawner on '" + spawner->object().path() + "' (";
            codec::print_float(1 / wave.rate, err);
            err += "), so that the wait between spawns fits the level's clock, got ";
            codec::print_float(clock, err);
            return false;
        }
    }
    return true;
}

} // namespace outpost
