#pragma once
#include <memory>
#include <string>

#include "platform/sdk/pelico_full_screen_ad.h"
#include "platform/sdk/pelico_types.h"

namespace outpost {
class AdSimulation;
}

namespace outpost::pelico {

// A full-screen ad of the primary network. A shown ad is used up: it needs a new load.
class InterstitialAd : public FullScreenAd<InterstitialAd> {
public:
    InterstitialAd(std::weak_ptr<AdSimulation> sim, std::string unit_id);

    void load_ad(const AdRequest& request);
    // Shows the loaded ad; does nothing when none is loaded or another ad is on screen.
    void show();
};

} // namespace outpost::pelico
