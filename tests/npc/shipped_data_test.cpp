// The shipped agent prefabs and the arena scene: they load, their agents stand on the mesh
// and are wired as their behaviour needs.
#include "npc_fixture.h"

#include "platform/kits/npc/CharacterBodyPart.h"
#include "platform/kits/npc/NpcSpawnPoint.h"
#include "platform/prefs/prefs_store.h"

namespace outpost::testing {
namespace {

using ShippedData = NpcTest;

TEST_F(ShippedData, AgentPrefabsAreWholeAgents) {
    for (const char* name : {"FriendlyAgent", "HostileAgent"}) {
        std::string err;
        const Prefab* p = world().assets().find<Prefab>(name, err);
        ASSERT_NE(p, nullptr) << err;
        load_fight("");
        SceneObject* o = world().instantiate(*p, {4, 0, 4}, glm::quat(1, 0, 0, 0));
        AI* a = o->get_component<AI>();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(o->layer(), 13);
        EXPECT_EQ(a->factionNum, std::string(name) == "FriendlyAgent" ? 1 : 2);
        EXPECT_TRUE(a->agent && a->agent->is_on_mesh());
        EXPECT_TRUE(a->NpcWeaponComponent && a->CharacterHealthComponent);
        EXPECT_TRUE(a->AnimationComponent);
        EXPECT_NE(a->objectWithAnims.get(), &o->transform());
        EXPECT_FALSE(a->footSteps.empty());
        EXPECT_FALSE(a->alertSnds.empty());
        EXPECT_TRUE(a->NpcWeaponComponent->fireFx);
        EXPECT_EQ(a->colliders.size(), 2u);
        CharacterBodyPart* head = o->get_component_in_children<CharacterBodyPart>();
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->agent(), a);
        EXPECT_EQ(head->object().layer(), 13);
        if (a->factionNum == 1) {
            EXPECT_TRUE(a->followOnUse && a->jokeFx && a->followFx1);
        }
        EXPECT_EQ(count_log(kNavmeshLine), 0u);
    }
}

TEST_F(ShippedData, ArenaLoadsWithItsForces) {
    ASSERT_EQ(world().load_scene("NpcArena"), "");
    run(2);
    EXPECT_EQ(count_log(kNavmeshLine), 0u);
    SceneObject* m = world().find("NPC Manager");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->get_component<FactionRegistry>()->agentList.size(), 3u); // guard, patrol, hunter
    EXPECT_TRUE(ai("Patrol").curWayPoint);
    EXPECT_EQ(world().find("HunterSpawn")->get_component<NpcSpawnPoint>()->spawnCount, 1);
}

TEST_F(ShippedData, GameplayScenesHoldBothSides) {
    // The friends stand in the scene; the hostile agents come with each level's group, and
    // level 8 has guards, patrols and hunters.
    world().prefs().set("ActiveLevel", 8);
    for (const char* scene : {"Scene1", "Scene2"}) {
        ASSERT_EQ(world().load_scene(scene), "") << scene;
        run(1);
        EXPECT_EQ(count_log(kNavmeshLine), 0u) << scene;
        SceneObject* m = world().find("NPC Manager");
        ASSERT_NE(m, nullptr) << scene;
        int friends = 0, hostiles = 0, patrols = 0, commandable = 0;
        for (const Ref<AI>& r : m->get_component<FactionRegistry>()->agentList) {
            (r->factionNum == 1 ? friends : hostiles) += 1;
            patrols += r->curWayPoint ? 1 : 0;
            commandable += r->followOnUse ? 1 : 0;
        }
        EXPECT_GE(friends, 2) << scene;
        EXPECT_GE(hostiles, 3) << scene;
        EXPECT_GE(patrols, 2) << scene;
        EXPECT_GE(commandable, 1) << scene;
        NpcSpawnPoint* hunters = world().find("HunterSpawn")->get_component<NpcSpawnPoint>();
        EXPECT_TRUE(hunters->huntPlayer && hunters->NPCPrefab) << scene;
    }
}

} // namespace
} // namespace outpost::testing
