#pragma once
// Small fight worlds for the agent: a floor with a navigation mesh, the "NPC Manager", the
// player rig the agents find through the camera, and agents written as scene entries.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "npc/AI.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "kits/damage.h"
#include "kits/fps/Firearm.h"
#include "kits/fps/PlayerMotor.h"
#include "kits/npc/CharacterHealth.h"
#include "kits/npc/FactionRegistry.h"
#include "kits/npc/NpcWeapon.h"
#include "platform/nav/nav_agent.h"
#include "support/world_fixture.h"

namespace outpost::testing {

// Takes the hits meant for the player and counts them.
class HitCounter : public Component, public Damageable {
public:
    float taken = 0;
    int hits = 0;
    DamageInfo last;
    void ApplyDamage(const DamageInfo& hit) override {
        taken += hit.amount;
        ++hits;
        last = hit;
    }
    static void describe(Describe<HitCounter>& d);
};

std::string vec(glm::vec3 v);

// One agent entry: a body capsule on layer 13, its navigation agent, hit points, weapon and
// AI with the given extra fields (JSON members, without braces).
std::string agent_entry(const std::string& name, glm::vec3 at, const std::string& ai_fields = "",
                        float yaw = 0, const std::string& extra_components = "",
                        const std::string& children = "");

// A box that blocks sight and paths.
std::string wall_entry(const std::string& name, glm::vec3 at, glm::vec3 size, int layer = 0);

struct FightOptions {
    glm::vec3 player{0, 1, 0};
    bool with_player = true;
    bool with_manager = true;
};

class NpcTest : public WorldTest {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    NpcTest();

    // Loads a 60 x 60 floor, the NPC Manager and the player, with `objects` (entries joined
    // by commas) beside them.
    void load_fight(const std::string& objects, FightOptions options = {});

    void step(int n = 1) { frames(n, kDt); }
    void run(double s) { run_seconds(s, kDt); }
    // Steps until game time reaches `t`.
    void run_until(double t);
    float now() { return world().time().time(); }

    AI& ai(const std::string& name);
    NavAgent& nav(const std::string& name) { return *ai(name).agent; }
    glm::vec3 pos(const std::string& name);
    void place_player(glm::vec3 p);

    // A sound clip of the given length, by name, without the clip table.
    AudioClipRef clip(const std::string& name, float length = 1);
    // One-shots that began in the last frame on a source.
    static int new_one_shots(const AudioSource& s);
    static bool plays(const AudioSource& s, const AudioClipRef& c);

    size_t count_log(const std::string& line);

    SceneObject* player = nullptr;
    PlayerMotor* motor = nullptr;
    Firearm* gun = nullptr;
    HitCounter* player_hits = nullptr;
    FactionRegistry* registry = nullptr;
    std::vector<std::string> log_lines;
};

inline constexpr const char* kNavmeshLine =
    "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or "
    "reposition NPC closer to navmesh.";

} // namespace outpost::testing
