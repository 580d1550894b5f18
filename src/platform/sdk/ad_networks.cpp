/*
 * Drives two SDKs that share one simulation, so that both see the same clock, fill setting and
 * full-screen slot. Each frame sets the clock before it runs the queued jobs, because a job is
 * judged due against the time and frame just set.
 */
#include "platform/sdk/ad_networks.h"

namespace outpost {

AdNetworks::AdNetworks() : sim_(std::make_shared<AdSimulation>()), pelico_(sim_), vantor_(sim_) {}

void AdNetworks::before_frame(World& w) {
    sim_->advance(w.time().unscaled_now, w.time().frame,
                  w.app().reachability() != NetworkReachability::NotReachable);
    sim_->run_due();
}

std::vector<std::string> AdNetworks::status() const {
    std::vector<std::string> lines;
    lines.push_back(std::string("fill ") + (sim_->fill ? "on" : "off"));
    pelico_.status(lines);
    vantor_.status(lines);
    if (sim_->shown_label().empty())
        lines.push_back("shown none");
    else
        lines.push_back("shown " + sim_->shown_label() + (sim_->closing() ? " (closing)" : ""));
    return lines;
}

AdNetworks& ad_networks(World& w) {
    if (AdNetworks* n = w.service<AdNetworks>()) return *n;
    AdNetworks& n = w.add_service<AdNetworks>();
    // A service added in the middle of a frame has a clock still at 0. Without this call, a load
    // asked for now with a latency of 0.5 s would fall due at 0.5 and not at the current time plus
    // 0.5.
    n.sim().advance(w.time().unscaled_now, w.time().frame,
                    w.app().reachability() != NetworkReachability::NotReachable);
    return n;
}

} // namespace outpost
