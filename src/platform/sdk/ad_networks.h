#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/sdk/ad_simulation.h"
#include "platform/sdk/pelico_sdk.h"
#include "platform/sdk/vantor_sdk.h"

namespace outpost {

// The two simulated ad networks of one world, and their per-frame pump: at the start of
// each frame their clock follows the unscaled frame clock and the events that are due reach
// their handlers.
class AdNetworks : public Service {
public:
    AdNetworks();

    AdSimulation& sim() { return *sim_; }
    pelico::Sdk& pelico() { return pelico_; }
    vantor::Sdk& vantor() { return vantor_; }

    void before_frame(World& w) override;
    // What is loaded, ready and shown, a line each.
    std::vector<std::string> status() const;

private:
    std::shared_ptr<AdSimulation> sim_;
    pelico::Sdk pelico_;
    vantor::Sdk vantor_;
};

// The world's ad networks, put in place on first use when the world was made without them.
AdNetworks& ad_networks(World& w);

} // namespace outpost
