/*
 * Turns each request to the service into a job delayed on the shared simulation, so results arrive
 * after the call has returned. A placement becomes showable in three steps: initialize must have
 * completed, then a load must have been filled, then show uses up that fill. The jobs record
 * progress as flags in the shared state, which the queries and status read back. Jobs that write
 * that state hold it weakly, so one that runs after the state is gone changes nothing.
 */
#include "platform/sdk/vantor_sdk.h"

#include "platform/sdk/ad_simulation.h"

namespace outpost {

template <>
const EnumInfo& enum_info<vantor::ShowResult>() {
    static const EnumInfo e{"ShowResult", {{"Failed", 0}, {"Skipped", 1}, {"Finished", 2}}};
    return e;
}

namespace vantor {

namespace {
Sdk::Placement* find(Sdk::State& st, std::string_view name) {
    for (Sdk::Placement& p : st.placements)
        if (p.name == name) return &p;
    return nullptr;
}
} // namespace

void Sdk::note(std::initializer_list<std::string_view> words) const {
    if (auto s = sim_.lock()) s->note(words);
}

// Adds the placement on first use. The reference points into the vector, so adding another
// placement can invalidate it.
Sdk::Placement& Sdk::placement(std::string_view name) {
    if (Placement* p = find(*state_, name)) return *p;
    Placement& p = state_->placements.emplace_back();
    p.name = std::string(name);
    return p;
}

bool Sdk::is_initialized() {
    note({"vantor", "is_initialized"});
    return state_->initialized;
}

void Sdk::initialize(const std::string& game_id) {
    note({"vantor", "initialize", game_id});
    auto sim = sim_.lock();
    if (!sim || state_->initialized || state_->initializing) return;
    state_->game_id = game_id;
    state_->initializing = true;
    std::weak_ptr<State> st = state_;
    AdSimulation* s = sim.get();
    sim->after(sim->timing.init_latency, [st, s] {
        auto state = st.lock();
        if (!state) return;
        state->initializing = false;
        // Without a network, or without a game, the service stays down until asked again.
        state->initialized = s->reachable() && !state->game_id.empty();
    });
}

bool Sdk::is_ready(std::string_view name) {
    note({"vantor", "is_ready", name});
    Placement* p = find(*state_, name);
    return p && p->ready;
}

void Sdk::load(std::string_view name) {
    note({"vantor", "load", name});
    auto sim = sim_.lock();
    if (!sim || !state_->initialized) return;
    // A count rather than a flag: two overlapping loads make it 2, and the first answer leaves 1,
    // so a load is still pending.
    ++placement(name).loads_pending;
    std::weak_ptr<State> st = state_;
    AdSimulation* s = sim.get();
    // The job owns a copy of the name and looks the placement up again, because the vector may
    // have moved its elements meanwhile.
    sim->after(sim->timing.load_latency, [st, s, key = std::string(name)] {
        auto state = st.lock();
        if (!state) return;
        Placement* p = find(*state, key);
        if (!p) return;
        --p->loads_pending;
        p->last_error = s->load_failure();
        // A failed load records its error but leaves an earlier fill ready.
        if (p->last_error.empty()) p->ready = true;
    });
}

void Sdk::show(std::string_view name) {
    note({"vantor", "show", name});
    start_show(name, nullptr);
}

void Sdk::show(std::string_view name, ShowOptions options) {
    note({"vantor", "show", name, "with options"});
    start_show(name, std::move(options.result_callback));
}

void Sdk::start_show(std::string_view name, std::function<void(ShowResult)> callback) {
    auto sim = sim_.lock();
    if (!sim) return;
    Placement* p = find(*state_, name);
    if (!state_->initialized || !p || !p->ready || sim->screen_taken()) {
        // Even a zero delay goes through the simulation's queue, and without a callback nothing is
        // queued.
        if (callback) sim->after(0, [callback] { callback(ShowResult::Failed); });
        return;
    }
    // One fill pays for one show; showing again needs another load.
    p->ready = false;
    state_->shown = std::string(name);
    std::weak_ptr<State> st = state_;
    // The name on screen is cleared before the callback runs, and the callback runs even if the
    // state is gone.
    sim->begin_show("vantor " + std::string(name), sim->timing.video_length,
                    [st, callback](bool watched) {
                        if (auto state = st.lock()) state->shown.clear();
                        if (callback)
                            callback(watched ? ShowResult::Finished : ShowResult::Skipped);
                    });
}

void Sdk::status(std::vector<std::string>& lines) const {
    const State& st = *state_;
    if (st.initialized)
        lines.push_back("vantor initialised " + st.game_id);
    else if (st.initializing)
        lines.push_back("vantor initialising " + st.game_id);
    else
        lines.push_back("vantor not initialised");
    // The order of the tests decides: a placement loading again while its video is on screen reads
    // as loading, not shown.
    for (const Placement& p : st.placements) {
        std::string line = "vantor " + p.name + " ";
        if (p.ready)
            line += "ready";
        else if (p.loads_pending > 0)
            line += "loading";
        else if (st.shown == p.name)
            line += "shown";
        else
            line += p.last_error.empty() ? "not ready" : "not ready (" + p.last_error + ")";
        lines.push_back(line);
    }
}

} // namespace vantor
} // namespace outpost
