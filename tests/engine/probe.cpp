/*
 * Keeps the one trace that probes write to and ties the Probe type to the names used in scene
 * text. A loader can reach a member only through the name describe gives it, once
 * register_probe_types has run.
 */
#include "probe.h"

#include "platform/engine/world.h"

namespace outpost::testing {

std::vector<std::string>& trace() {
    static std::vector<std::string> t;
    return t;
}

void Probe::on_create() {
    trace().push_back(label + ".create");
    // The entry is written first, so the trace shows the creation even when the object removes
    // itself.
    if (destroy_self_on_create) world().destroy(&object());
}

Sequence Probe::Count(int n) {
    for (int i = 0; i < n; ++i) {
        trace().push_back(label + ".count" + std::to_string(i));
        co_await next_frame();
    }
}

void Probe::describe(Describe<Probe>& d) {
    d.field("label", &Probe::label)
        .field("counter", &Probe::counter)
        .field("speed", &Probe::speed)
        .field("other", &Probe::other)
        .field("points", &Probe::points)
        .field("destroy_self_on_create", &Probe::destroy_self_on_create)
        .op("Tick", &Probe::Tick)
        .op("Add", &Probe::Add)
        .op("Count", &Probe::Count);
}

void register_probe_types() {
    // Each fixture calls this for every test, but the type is added once per process.
    static bool done = false;
    if (done) return;
    done = true;
    registry().add<Probe>("Probe");
}

} // namespace outpost::testing
