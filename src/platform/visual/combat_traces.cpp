/*
 * Numbers traces from 0 in the order they are added and keeps number n in slot n % kCapacity, so a
 * shot's number is what written() gave just before its add.
 */
#include "platform/visual/combat_traces.h"

namespace outpost {

void CombatTraces::add(const Trace& t) {
    ring_[written_ % kCapacity] = t;
    ++written_;
}

void CombatTraces::end_shot(uint64_t shot, glm::vec3 at) {
    // With 130 written, numbers 2 to 129 are still held; slot 1 now belongs to 129, which a late
    // end for shot 1 must not change.
    if (shot >= written_ || written_ - shot > kCapacity) return;
    Trace& t = ring_[shot % kCapacity];
    if (t.kind == TraceKind::Shot) t.to = at;
}

void CombatTraces::hurt(float time, float amount, const glm::vec3* from) {
    hurt_time_ = time;
    hurt_amount_ = amount;
    ++hurts_;
    hurt_from_known_ = from != nullptr;
    if (from) hurt_from_ = *from;
}

void CombatTraces::player_kill(float time) {
    ++kills_;
    kill_time_ = time;
}

void CombatTraces::scene_loaded(World&, const SceneData&) {
    ring_ = {};
    written_ = 0;
    hurt_time_ = -1e9f;
    hurt_amount_ = 0;
    hurts_ = kills_ = 0;
    hurt_from_known_ = false;
    kill_time_ = -1e9f;
}

} // namespace outpost
