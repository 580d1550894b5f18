/*
 * Keeps the list of agents and picks targets from it by a fixed table of hostile factions.
 * Registering and unregistering also clear out references whose agent is gone, but entries can go
 * stale in between, so every loop tests for null. FindNearestHostile writes its choice straight
 * into the asking agent, and SendFollowersTo gives orders to agents of faction 1.
 */
#include "kits/npc/FactionRegistry.h"

#include <algorithm>

#include "npc/AI.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "kits/fps/PlayerMotor.h"

namespace outpost {

// Factions 1, 2 and 3 are each hostile to the other two, but the table is not symmetric: 3 also
// targets any other number, such as 4, while 4 targets nobody.
bool FactionRegistry::IsHostile(int of, int other) {
    switch (of) {
    case 1:
        return other == 2 || other == 3;
    case 2:
        return other == 1 || other == 3;
    case 3:
        return other != 3;
    default:
        return false;
    }
}

void FactionRegistry::RegisterAgent(Ref<AI> agent) {
    if (!agent) return;
    std::erase_if(agentList, [](const Ref<AI>& a) { return !a; });
    if (std::find(agentList.begin(), agentList.end(), agent) == agentList.end())
        agentList.push_back(agent);
}

void FactionRegistry::UnregisterAgent(Ref<AI> agent) {
    // With a null agent nothing living matches, so the call only clears out stale entries.
    AI* gone = agent.get();
    std::erase_if(agentList, [gone](const Ref<AI>& a) { return !a || a.get() == gone; });
}

void FactionRegistry::FindNearestHostile(Ref<SceneObject> askingObject, Ref<AI> asker,
                                         glm::vec3 position, float range, int faction) {
    AI* me = asker.get();
    if (!me) return;
    SceneObject* self = askingObject.get();

    AI* candidate = nullptr;
    // Starting at `range` with a strict comparison leaves out an agent exactly at that distance,
    // and of two equally near the earlier in the list wins.
    float candidate_distance = range;
    for (const Ref<AI>& ref : agentList) {
        AI* other = ref.get();
        // Only agents alive and in play count: a dead one has left, a switched-off one
        // would be dropped again at the asker's next look.
        if (!other || other == me || &other->object() == self || !other->is_active_and_enabled())
            continue;
        if (!IsHostile(faction, other->factionNum)) continue;
        float d = glm::distance(other->transform().position(), position);
        if (d < candidate_distance) {
            candidate = other;
            candidate_distance = d;
        }
    }

    Transform* player = me->playerTransform.get();
    // An asker of faction 1 is never pointed at the player here.
    if (faction != 1 && player) {
        float sneak = 1;
        // Crouching or lying down shortens the range at which the player is noticed, unless the
        // asker has already heard him. With range 40 and sneakRangeMod 0.5, crouching gives 20 and
        // prone 15.
        if (PlayerMotor* motor = me->PlayerMotorComponent.get(); motor && !me->heardPlayer) {
            if (motor->isCrouching)
                sneak = me->sneakRangeMod;
            else if (motor->isProne)
                sneak = 0.75f * me->sneakRangeMod;
        }
        float player_distance = glm::distance(player->position(), position);
        // The player must be inside the shortened range and also strictly nearer than the best
        // agent, so a tie goes to the agent.
        if (player_distance < range * sneak &&
            player_distance < (candidate ? candidate_distance : range)) {
            me->target = player;
            me->targetEyeHeight = me->PlayerAimHeight();
            me->TargetAIComponent = nullptr;
            return;
        }
    }

    // A hunter takes no other agent as a target; if the player did not qualify above, it keeps the
    // target it had.
    if (!me->huntPlayer && candidate) {
        me->TargetAIComponent = candidate;
        me->targetEyeHeight = candidate->eyeHeight;
        me->target = &candidate->transform();
        me->lastVisibleTargetPosition =
            candidate->transform().position() + candidate->transform().up() * candidate->eyeHeight;
    }
}

// Tests the faction number and not IsHostile: any faction but 1 counts, the same condition under
// which FindNearestHostile may choose the player.
bool FactionRegistry::HostileToPlayerStands() const {
    // The dead leave the list; one switched off with its level group is out of play.
    for (const Ref<AI>& ref : agentList)
        if (const AI* a = ref.get(); a && a->factionNum != 1 && a->is_active_and_enabled())
            return true;
    return false;
}

void FactionRegistry::SendFollowersTo(glm::vec3 point) {
    lastFollowerOrderTime = world().time().time();
    bool spoken = false;
    for (size_t i = 0; i < agentList.size(); ++i) {
        AI* a = agentList[i].get();
        // An agent sent once has lost followPlayer below, so orderedMove is what lets a further
        // order reach it.
        if (!a || a->leadPlayer || a->factionNum != 1 || !(a->followPlayer || a->orderedMove))
            continue;
        a->GoToPosition(point, true);
        a->followPlayer = false;
        if (spoken || !(a->moveToFx1 || a->moveToFx2)) continue;
        // Set at the first agent that has a line, before its voice is checked, so at most one
        // speaks. If that agent has no voice, or the line drawn is the empty one of the two, the
        // order stays silent.
        spoken = true;
        AudioSource* voice = a->vocalFx.get();
        const AudioClipRef& line = world().random().value() > 0.5f ? a->moveToFx1 : a->moveToFx2;
        if (!voice || !line) continue;
        voice->clip = line;
        voice->pitch = world().random().range(0.94f, 1.0f);
        voice->spatial_blend = 0;
        voice->play_one_shot(line.get());
    }
}

void FactionRegistry::describe(Describe<FactionRegistry>& d) {
    d.field("agentList", &FactionRegistry::agentList)
        .field("lastFollowerOrderTime", &FactionRegistry::lastFollowerOrderTime)
        .op("RegisterAgent", &FactionRegistry::RegisterAgent)
        .op("UnregisterAgent", &FactionRegistry::UnregisterAgent)
        .op("HostileToPlayerStands", &FactionRegistry::HostileToPlayerStands)
        .op("FindNearestHostile", &FactionRegistry::FindNearestHostile)
        .op("SendFollowersTo", &FactionRegistry::SendFollowersTo)
        .static_op("IsHostile", &FactionRegistry::IsHostile);
}

} // namespace outpost
