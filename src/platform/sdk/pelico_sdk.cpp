/*
 * Creates the network's ad objects, passes each the same weak link to the simulation, and reports
 * their state. Banners are held weakly, so the caller keeps them alive; interstitials and the
 * rewarded video are owned here. Reporting reads state() and not is_loaded(), which would add an
 * entry to the call journal.
 */
#include "platform/sdk/pelico_sdk.h"

#include "platform/sdk/ad_simulation.h"

namespace outpost::pelico {

namespace {
// A loaded ad reports "loaded" even with a newer load pending: pending 1 gives "loading" only
// while nothing is loaded.
const char* load_state(int pending, bool loaded) {
    if (loaded) return "loaded";
    return pending > 0 ? "loading" : "empty";
}
} // namespace

void Sdk::note(std::initializer_list<std::string_view> words) const {
    if (auto s = sim_.lock()) s->note(words);
}

void Sdk::initialize(const std::string& app_id) {
    note({"pelico", "initialize", app_id});
    app_id_ = app_id;
    // A repeated call is counted and replaces the app id; it does not reset any ad objects.
    ++initialize_count_;
}

std::shared_ptr<BannerView> Sdk::create_banner_view(const std::string& unit_id, AdSize size,
                                                    AdPosition position) {
    note({"pelico", "banner", "create", unit_id, size_name(size), position_name(position)});
    auto b = std::make_shared<BannerView>(sim_, unit_id, size, position);
    // Expired entries are dropped only when a banner is created; between creations live_banners()
    // skips them.
    std::erase_if(banners_, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
    banners_.push_back(b);
    return b;
}

std::shared_ptr<InterstitialAd> Sdk::create_interstitial(const std::string& unit_id) {
    note({"pelico", "interstitial", "create", unit_id});
    // The list keeps its own reference, so an interstitial stays in the status report after the
    // caller lets go of it.
    interstitials_.push_back(std::make_shared<InterstitialAd>(sim_, unit_id));
    return interstitials_.back();
}

std::shared_ptr<RewardedVideoAd> Sdk::rewarded_video() {
    note({"pelico", "rewarded", "instance"});
    // Made on first request, so status() has no rewarded line before then. Later calls return the
    // same object with its handlers and load state.
    if (!rewarded_) rewarded_ = std::make_shared<RewardedVideoAd>(sim_);
    return rewarded_;
}

std::vector<std::shared_ptr<BannerView>> Sdk::live_banners() const {
    std::vector<std::shared_ptr<BannerView>> out;
    for (const auto& w : banners_)
        if (auto b = w.lock(); b && !b->state().released) out.push_back(b);
    return out;
}

void Sdk::status(std::vector<std::string>& lines) const {
    lines.push_back(app_id_.empty() ? "pelico not initialised" : "pelico initialised " + app_id_);
    for (const auto& b : live_banners()) {
        const BannerView::State& s = b->state();
        lines.push_back("pelico banner " + s.unit_id + " " + load_state(s.loads_pending, s.loaded) +
                        " " + (b->visible() ? "visible" : "not visible") + " " + size_name(s.size) +
                        " " + position_name(s.position));
    }
    for (const auto& i : interstitials_) {
        const InterstitialAd::State& s = i->state();
        // shown is tested first because an ad on screen may also have its next load pending or
        // done.
        lines.push_back("pelico interstitial " + s.unit_id + " " +
                        (s.shown ? "shown" : load_state(s.loads_pending, s.loaded)));
    }
    if (rewarded_) {
        const RewardedVideoAd::State& s = rewarded_->state();
        lines.push_back("pelico rewarded " + (s.unit_id.empty() ? std::string("-") : s.unit_id) +
                        " " + (s.shown ? "shown" : load_state(s.loads_pending, s.loaded)));
    }
}

} // namespace outpost::pelico
