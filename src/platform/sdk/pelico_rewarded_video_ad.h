#pragma once
#include <memory>
#include <string>

#include "platform/sdk/pelico_types.h"
#include "platform/sdk/sdk_event.h"

namespace outpost {
class AdSimulation;
}

namespace outpost::pelico {

// The primary network's rewarded video: one object for the whole application, loaded with
// the unit id of each request. A shown ad is used up: it needs a new load.
class RewardedVideoAd : public std::enable_shared_from_this<RewardedVideoAd> {
public:
    struct State {
        std::string unit_id; // of the latest load
        int loads_pending = 0;
        bool loaded = false;
        bool shown = false;
    };

    explicit RewardedVideoAd(std::weak_ptr<AdSimulation> sim);

    SdkEvent<RewardedVideoAd, EventArgs> on_loaded;
    SdkEvent<RewardedVideoAd, AdFailedToLoadEventArgs> on_failed_to_load;
    // The video played to its end: the user has earned the reward (before on_closed).
    SdkEvent<RewardedVideoAd, Reward> on_rewarded;
    SdkEvent<RewardedVideoAd, EventArgs> on_closed;

    bool is_loaded();
    void load_ad(const AdRequest& request, const std::string& unit_id);
    // Shows the loaded ad; does nothing when none is loaded or another ad is on screen.
    void show();

    const State& state() const { return state_; }

private:
    void note(const char* op) const;

    std::weak_ptr<AdSimulation> sim_;
    State state_;
};

} // namespace outpost::pelico
