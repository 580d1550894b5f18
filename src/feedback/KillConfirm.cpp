/*
 * Derives the mark's visibility afresh each frame from the shared combat traces, keeping no state
 * of its own.
 */
#include "feedback/KillConfirm.h"

#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_writes.h"
#include "platform/visual/combat_traces.h"

namespace outpost {

void KillConfirm::on_frame() {
    const CombatTraces* t = CombatTraces::of(world());
    if (!t) return;
    // Without the count test, the mark could show before any kill.
    show(Mark, t->playerKills() > 0 && world().time().time() - t->killTime() < Seconds);
}

void KillConfirm::describe(Describe<KillConfirm>& d) {
    d.field("Mark", &KillConfirm::Mark).field("Seconds", &KillConfirm::Seconds);
}

} // namespace outpost
