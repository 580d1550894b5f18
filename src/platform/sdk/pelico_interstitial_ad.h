#pragma once
#include <memory>
#include <string>

#include "platform/sdk/pelico_types.h"
#include "platform/sdk/sdk_event.h"

namespace outpost {
class AdSimulation;
}

namespace outpost::pelico {

// A full-screen ad of the primary network. A shown ad is used up: it needs a new load.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    struct State {
        std::string unit_id;
        int loads_pending = 0;
        bool loaded = false;
        bool shown = false;
    };

    InterstitialAd(std::weak_ptr<AdSimulation> sim, std::string unit_id);

    SdkEvent<InterstitialAd, EventArgs> on_loaded;
    SdkEvent<InterstitialAd, AdFailedToLoadEventArgs> on_failed_to_load;
    // The user dismissed the shown ad, or it played to its end.
    SdkEvent<InterstitialAd, EventArgs> on_closed;

    bool is_loaded();
    void load_ad(const AdRequest& request);
    // Shows the loaded ad; does nothing when none is loaded or another ad is on screen.
    void show();

    const State& state() const { return state_; }

private:
    void note(const char* op) const;

    std::weak_ptr<AdSimulation> sim_;
    State state_;
};

} // namespace outpost::pelico
