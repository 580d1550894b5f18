#pragma once
#include <memory>
#include <string>

#include "platform/sdk/ad_timing.h"
#include "platform/sdk/pelico_types.h"
#include "platform/sdk/sdk_event.h"

namespace outpost {
class AdSimulation;
}

namespace outpost::pelico {

// The life the primary network's full-screen ads share: a load fills or fails a moment
// later, a show uses the loaded ad up, and the ad closes when it ends or is dismissed. `Ad`
// is the ad's own class, so that its events hand their handlers the ad itself.
template <class Ad>
class FullScreenAd : public std::enable_shared_from_this<Ad> {
public:
    struct State {
        std::string unit_id; // the ad's unit, or the unit of its latest load
        int loads_pending = 0;
        bool loaded = false;
        bool shown = false;
    };

    SdkEvent<Ad, EventArgs> on_loaded;
    SdkEvent<Ad, AdFailedToLoadEventArgs> on_failed_to_load;
    // The user dismissed the shown ad, or it played to its end.
    SdkEvent<Ad, EventArgs> on_closed;

    bool is_loaded();

    const State& state() const { return state_; }

protected:
    // `kind` is the ad's word in the call journal and in what is on screen.
    FullScreenAd(std::weak_ptr<AdSimulation> sim, const char* kind, std::string unit_id = {});

    void load();
    // Shows the loaded ad for `length` of the timing; does nothing when none is loaded or
    // another ad is on screen. `on_watched` runs before the close when it played to its end.
    void show_for(double AdTiming::*length, void (*on_watched)(Ad&) = nullptr);

    State state_;

private:
    void note(const char* op) const;

    std::weak_ptr<AdSimulation> sim_;
    const char* kind_;
};

} // namespace outpost::pelico
