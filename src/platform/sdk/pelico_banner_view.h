#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/sdk/pelico_types.h"
#include "platform/sdk/sdk_event.h"

namespace outpost {
class AdSimulation;
}

namespace outpost::pelico {

// A banner of the primary network. It shows itself once it has loaded, until it is hidden
// or released; a released banner takes no more calls.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    struct State {
        std::string unit_id;
        AdSize size;
        AdPosition position = AdPosition::Top;
        int loads_pending = 0;
        bool loaded = false;
        bool hidden = false;
        bool released = false;
    };

    BannerView(std::weak_ptr<AdSimulation> sim, std::string unit_id, AdSize size,
               AdPosition position);

    SdkEvent<BannerView, EventArgs> on_loaded;
    SdkEvent<BannerView, AdFailedToLoadEventArgs> on_failed_to_load;

    void load_ad(const AdRequest& request);
    void show();
    void hide();
    void destroy();
    void set_position(AdPosition position);

    const State& state() const { return state_; }
    bool visible() const { return state_.loaded && !state_.hidden && !state_.released; }

private:
    void note(std::string_view op, std::string_view arg = {}) const;

    std::weak_ptr<AdSimulation> sim_;
    State state_;
};

} // namespace outpost::pelico
