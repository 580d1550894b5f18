#pragma once
#include <string>

#include "platform/sdk/ad_simulation.h"
#include "platform/sdk/pelico_types.h"

namespace outpost::pelico {

// The answer to one load of the primary network's `ad`, due now: the ad is filled, or it is
// told why not. `state` is the ad's own, with the count of loads under way.
template <class Ad, class State>
void answer_load(Ad& ad, State& state, const AdSimulation& sim) {
    --state.loads_pending;
    std::string failure = sim.load_failure();
    if (failure.empty()) {
        state.loaded = true;
        ad.on_loaded.raise(ad, EventArgs{});
    } else {
        ad.on_failed_to_load.raise(ad, AdFailedToLoadEventArgs{failure});
    }
}

} // namespace outpost::pelico
