/*
 * Stores traces in a ring, each at its running number modulo the capacity.
 */
#include "platform/visual/combat_traces.h"

namespace outpost {

void CombatTraces::add(const Trace& t) {
    ring_[written_ % kCapacity] = t;
    ++written_;
}

void CombatTraces::end_shot(uint64_t shot, glm::vec3 at) {
    // With 130 written, shot 2 is still held, but shot 1 has been overwritten.
    if (shot >= written_ || written_ - shot > kCapacity) return;
    Trace& t = ring_[shot % kCapacity];
    if (t.kind == TraceKind::Shot) t.to = at;
}

void CombatTraces::hurt(float time, float amount) {
    hurt_time_ = time;
    hurt_amount_ = amount;
}

void CombatTraces::scene_loaded(World&, const SceneData&) {
    ring_ = {};
    written_ = 0;
    hurt_time_ = -1e9f;
    hurt_amount_ = 0;
}

} // namespace outpost
