/*
 * Answers a banner's loads through the simulation's job queue and keeps its visibility as plain
 * flags. A load changes the state and raises its event only when the queued job runs, while the
 * other calls take effect at once. After release, calls are still journalled but change nothing.
 */
#include "platform/sdk/pelico_banner_view.h"

#include "platform/sdk/ad_simulation.h"
#include "platform/sdk/pelico_load.h"

namespace outpost::pelico {

BannerView::BannerView(std::weak_ptr<AdSimulation> sim, std::string unit_id, AdSize size,
                       AdPosition position)
    : sim_(std::move(sim)) {
    state_.unit_id = std::move(unit_id);
    state_.size = size;
    state_.position = position;
}

void BannerView::note(std::string_view op, std::string_view arg) const {
    if (auto s = sim_.lock()) s->note({"pelico", "banner", op, state_.unit_id, arg});
}

void BannerView::load_ad(const AdRequest&) {
    note("load");
    auto sim = sim_.lock();
    if (!sim || state_.released) return;
    ++state_.loads_pending;
    std::weak_ptr<BannerView> self = weak_from_this();
    AdSimulation* s = sim.get();
    // The job holds the banner weakly, so a load under way does not keep it alive. The raw pointer
    // is enough for the simulation, whose own queue holds the job.
    sim->after(sim->timing.load_latency, [self, s] {
        auto b = self.lock();
        // destroy() has already set the pending count to 0, so answering a released banner would
        // take it to -1.
        if (b && !b->state_.released) answer_load(*b, b->state_, *s);
    });
}

void BannerView::show() {
    note("show");
    if (!state_.released) state_.hidden = false;
}

void BannerView::hide() {
    note("hide");
    if (!state_.released) state_.hidden = true;
}

void BannerView::destroy() {
    note("destroy");
    state_.released = true;
    state_.loads_pending = 0;
}

void BannerView::set_position(AdPosition position) {
    note("set_position", position_name(position).c_str());
    if (!state_.released) state_.position = position;
}

} // namespace outpost::pelico
