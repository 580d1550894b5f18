#include "bot/Agents.h"

#include "npc/AI.h"
#include "platform/kits/npc/CharacterHealth.h"

namespace outpost::bot {

const AI* agent_of(const SceneObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (const AI* a = t->object().get_component<AI>()) return a;
    return nullptr;
}

bool agent_down(const AI& a) {
    const CharacterHealth* h = a.object().get_component<CharacterHealth>();
    return a.is_removed() || (h && h->dead);
}

bool hostile_agent(const AI& a) {
    return a.factionNum != 1 && !agent_down(a) && a.object().active_in_hierarchy();
}

bool recruitable_agent(const AI& a) {
    return a.factionNum == 1 && a.followOnUse && !a.followPlayer && !agent_down(a) &&
           a.object().active_in_hierarchy();
}

} // namespace outpost::bot
