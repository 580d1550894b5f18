// Set-up when enabled, the first frame's registration and random removal, and the spawn.
#include "npc_fixture.h"

namespace outpost::testing {
namespace {

using AgentSetUp = NpcTest;

// The guard has a footstep sound it could play, so the zero count shows that it stands still
// rather than that it has no clip.
TEST_F(AgentSetUp, DefaultGuardStaysHomeIdleAndSilent) {
    clip("step", 0.2f);
    load_fight(agent_entry("Guard", {10, 1, 10}, R"("footSteps": ["step"])"), {{-10, 1, -10}});
    AI& g = ai("Guard");
    glm::vec3 home = g.startPosition;
    int steps = 0, spoken = 0;
    // The sounds are counted after every frame for 180 frames, so one played in the middle is not
    // missed.
    for (int i = 0; i < 180; ++i) {
        step();
        steps += new_one_shots(*g.footstepsFx);
        spoken += new_one_shots(*g.vocalFx);
    }
    EXPECT_LT(glm::distance(pos("Guard"), home), 0.05f);
    EXPECT_EQ(g.stepInterval, -1);
    EXPECT_EQ(g.speedAmt, 0);
    EXPECT_TRUE(g.agent->stopped);
    EXPECT_FALSE(g.target);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(spoken, 0);
}

TEST_F(AgentSetUp, EnablingPreparesSourcesMaskClipsAndReferences) {
    // The string ends with a comma because it is put in front of the agent's other components.
    std::string clips = R"({"type": "ClipPlayer", "clips": [
        {"name": "idle"}, {"name": "walk"}, {"name": "run"}, {"name": "shoot", "length": 0.4}]},)";
    // The speeds and volumes given here are checked below on the clips and sources, which shows
    // that enabling copies them over.
    load_fight(agent_entry("Guard", {10, 1, 10},
                           R"("walkAnimSpeed": 1.5, "runAnimSpeed": 2, "shootAnimSpeed": 0.5,
                              "footStepVol": 0.3, "vocalVol": 0.9, "runSpeed": 7)",
                           0, clips));
    AI& g = ai("Guard");
    // The number has bits 0, 10, 11, 13 and 20 set. This agrees with the sight tests, where walls
    // on layers 0, 10 and 20 block and those on 4 and 2 don't.
    EXPECT_EQ(g.searchMask.bits, 1059841u);
    // A time before the scene's start, so a new agent doesn't pass for one that was hit a moment
    // ago.
    EXPECT_EQ(g.attackedTime, -16);
    EXPECT_EQ(g.upVec, glm::vec3(0, 1, 0));
    // With no separate model object, the agent's own transform carries the animations.
    EXPECT_EQ(g.objectWithAnims.get(), &g.transform());
    EXPECT_EQ(g.myTransform.get(), &g.transform());
    EXPECT_EQ(g.playerObj.get(), player);
    EXPECT_EQ(g.PlayerMotorComponent.get(), motor);
    ASSERT_TRUE(g.WeaponInventoryComponent);
    EXPECT_EQ(g.agent->acceleration, 60);
    EXPECT_EQ(g.colliders.size(), 1u);
    EXPECT_FALSE(g.FactionRegistryComponent); // registration waits for the first frame

    std::vector<AudioSource*> sources;
    g.object().get_components(sources);
    // The object must have exactly two sources, in this order: footsteps first, then voice.
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0], g.footstepsFx.get());
    EXPECT_EQ(sources[1], g.vocalFx.get());
    EXPECT_EQ(g.footstepsFx->volume, 0.3f);
    EXPECT_EQ(g.vocalFx->volume, 0.9f);
    for (AudioSource* s : sources) {
        EXPECT_EQ(s->spatial_blend, 1);
        EXPECT_EQ(s->doppler_level, 0);
        EXPECT_EQ(s->max_distance, 10);
        EXPECT_EQ(s->rolloff, Rolloff::Linear);
        EXPECT_FALSE(s->play_on_awake);
        EXPECT_TRUE(s->bypass_effects && s->bypass_listener_effects && s->bypass_reverb_zones);
    }

    ClipPlayer& c = *g.AnimationComponent;
    EXPECT_EQ(c.wrap_mode, WrapMode::Loop);
    // The shot plays once on layer 0, while idle and run loop on layer -1 below it.
    EXPECT_EQ(c.clip("shoot")->wrap, WrapMode::Once);
    EXPECT_EQ(c.clip("shoot")->layer, 0);
    EXPECT_EQ(c.clip("idle")->layer, -1);
    EXPECT_EQ(c.clip("run")->layer, -1);
    EXPECT_EQ(c.clip("walk")->speed, 1.5f);
    EXPECT_EQ(c.clip("run")->speed, 2);
    EXPECT_EQ(c.clip("shoot")->speed, 0.5f);
    // Registration and the idle clip come from the running sequences, so frames must pass before
    // they can be checked.
    step(30);
    EXPECT_TRUE(c.is_playing("idle"));
    EXPECT_EQ(g.FactionRegistryComponent.get(), registry);
    EXPECT_EQ(registry->agentList.size(), 1u);

    // A second enabling reuses the sources of the first.
    g.set_enabled(false);
    g.set_enabled(true);
    // Emptied first, so that the count comes from this query alone.
    sources.clear();
    g.object().get_components(sources);
    EXPECT_EQ(sources.size(), 2u);
}

// At {45, 1, 45} there is no mesh to stand on. The agent logs that once and starts no sequences,
// so running for two seconds adds no second line.
TEST_F(AgentSetUp, OffTheMeshLogsOncePerSpawnAndNeverMoves) {
    clip("step", 0.2f);
    load_fight(agent_entry("Lost", {45, 1, 45}, R"("footSteps": ["step"])"));
    EXPECT_EQ(count_log(kNavmeshLine), 1u);
    AI& a = ai("Lost");
    run(2);
    EXPECT_EQ(count_log(kNavmeshLine), 1u);
    EXPECT_EQ(world().scheduler().running_count(), 0u);
    // Another spawn tries again and logs again, which is why the count is per spawn and not per
    // agent.
    a.SpawnNPC();
    EXPECT_EQ(count_log(kNavmeshLine), 2u);
    run(1);
    EXPECT_EQ(pos("Lost"), glm::vec3(45, 1, 45));
    EXPECT_EQ(world().scheduler().running_count(), 0u);
}

// With 40 agents at a chance of one half, 20 are expected to stay, with a spread of about 3. The
// bounds of 12 and 28 leave 8 on each side.
TEST_F(AgentSetUp, RandomRemovalTakesAboutHalfAndUnregistersThem) {
    std::string agents;
    for (int i = 0; i < 40; ++i) {
        if (i) agents += ",";
        agents +=
            agent_entry("A" + std::to_string(i), {-20.0f + (i % 10) * 4, 1, -8.0f + (i / 10) * 4},
                        R"("randomSpawnChance": 0.5)");
    }
    load_fight(agents, {{0, 1, 25}});
    step();
    std::vector<AI*> left;
    world().find_components(left);
    EXPECT_GE(left.size(), 12u);
    EXPECT_LE(left.size(), 28u);
    // The registry must list exactly the agents that remain, and each entry must still refer to a
    // living one.
    ASSERT_EQ(registry->agentList.size(), left.size());
    for (const Ref<AI>& r : registry->agentList) EXPECT_TRUE(r);
}

// No chance is given, so this checks that the default keeps every agent.
TEST_F(AgentSetUp, FullSpawnChanceAlwaysStays) {
    std::string agents;
    for (int i = 0; i < 10; ++i)
        agents += (i ? "," : "") + agent_entry("A" + std::to_string(i), {-20.0f + i * 4, 1, 0});
    load_fight(agents, {{0, 1, 25}});
    step();
    EXPECT_EQ(registry->agentList.size(), 10u);
}

TEST_F(AgentSetUp, WithoutTheManagerTheAgentStillGuards) {
    // The last option leaves the manager out. The guard then has no registry, yet still reaches
    // the standing state, with its step interval at -1.
    load_fight(agent_entry("Guard", {5, 1, 5}), {{-10, 1, -10}, true, false});
    run(1);
    EXPECT_FALSE(ai("Guard").FactionRegistryComponent);
    EXPECT_EQ(ai("Guard").stepInterval, -1);
}

} // namespace
} // namespace outpost::testing
