/*
 * Sorts soldiers by side and state from their AI and health components, and gathers the active
 * ones from the registry. Side 1 counts as friendly, so an agent is never both hostile and
 * recruitable.
 */
#include "bot/Agents.h"

#include "npc/AI.h"
#include "platform/engine/world.h"
#include "kits/npc/CharacterHealth.h"
#include "kits/npc/FactionRegistry.h"

namespace outpost::bot {

const AI* agent_of(const SceneObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (const AI* a = t->object().get_component<AI>()) return a;
    return nullptr;
}

bool agent_down(const AI& a) {
    const CharacterHealth* h = a.object().get_component<CharacterHealth>();
    // An agent without a CharacterHealth counts as standing until it is removed.
    return a.is_removed() || (h && h->dead);
}

bool hostile_agent(const AI& a) {
    return a.factionNum != 1 && !agent_down(a) && a.object().active_in_hierarchy();
}

bool recruitable_agent(const AI& a) {
    return a.factionNum == 1 && a.followOnUse && !a.followPlayer && !agent_down(a) &&
           a.object().active_in_hierarchy();
}

void AgentList::list(World& w, std::vector<AI*>& out) {
    out.clear();
    // The search runs only while the Ref gives none; until a registry is found, the caller gets an
    // empty list.
    if (!registry_) registry_ = w.find_component<FactionRegistry>();
    FactionRegistry* r = registry_.get();
    if (!r) return;
    for (const Ref<AI>& a : r->agentList)
        if (AI* agent = a.get(); agent && agent->object().active_in_hierarchy())
            out.push_back(agent);
}

} // namespace outpost::bot
