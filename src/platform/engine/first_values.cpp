/*
 * A single list pairs each static's address with a closure that puts its value back; restoring
 * runs the closures in the order they were kept.
 */
#include "platform/engine/first_values.h"

#include <utility>
#include <vector>

namespace outpost {

namespace {

struct FirstValue {
    const void* address;
    std::function<void()> restore;
};

std::vector<FirstValue>& first_values() {
    static auto* kept = new std::vector<FirstValue>; // lives as long as the statics it names
    return *kept;
}

} // namespace

void keep_first_value(const void* address, std::function<void()> restore) {
    auto& kept = first_values();
    // A later call may carry a value already changed, so the earlier entry wins.
    for (const FirstValue& f : kept)
        if (f.address == address) return;
    kept.push_back({address, std::move(restore)});
}

void restore_first_values() {
    for (const FirstValue& f : first_values()) f.restore();
}

} // namespace outpost
