// The shipped agent prefabs and the arena scene: they load, their agents stand on the mesh
// and are wired as their behaviour needs.
#include "npc_fixture.h"

#include "kits/npc/CharacterBodyPart.h"
#include "kits/npc/NpcSpawnPoint.h"
#include "kits/soldier/SoldierHealth.h"
#include "platform/model/model_scene.h"
#include "platform/prefs/prefs_store.h"
#include "platform/visual/model.h"

namespace outpost::testing {
namespace {

using ShippedData = NpcTest;

// Loads the shipped prefabs and scenes rather than entries written in the test, and checks the
// agents that come out of them. Prefabs are instantiated into an otherwise empty fight, while
// scenes are loaded whole and run briefly so that spawn points can add their agents before the
// registry is counted. The last test drives the model scene beside the game and reads back the
// name of the clip each character plays. The navigation mesh complaint must stay out of the log
// wherever agents are placed by shipped data.
TEST_F(ShippedData, AgentPrefabsAreWholeAgents) {
    for (const char* name : {"FriendlyAgent", "HostileAgent"}) {
        std::string err;
        const Prefab* p = world().assets().find<Prefab>(name, err);
        ASSERT_NE(p, nullptr) << err;
        // A new fight for each prefab, with no agents of its own. The prefab pointer was taken
        // before this load and is used after it.
        load_fight("");
        // glm's quaternion constructor takes w first, so this is no rotation.
        SceneObject* o = world().instantiate(*p, {4, 0, 4}, glm::quat(1, 0, 0, 0));
        AI* a = o->get_component<AI>();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(o->layer(), 13);
        EXPECT_EQ(a->factionNum, std::string(name) == "FriendlyAgent" ? 1 : 2);
        EXPECT_TRUE(a->agent && a->agent->is_on_mesh());
        EXPECT_TRUE(a->NpcWeaponComponent && a->CharacterHealthComponent);
        EXPECT_TRUE(a->AnimationComponent);
        // The animated model has to be a transform other than the agent's own, so that it can be
        // turned apart from the body.
        EXPECT_NE(a->objectWithAnims.get(), &o->transform());
        EXPECT_FALSE(a->footSteps.empty());
        EXPECT_FALSE(a->alertSnds.empty());
        EXPECT_TRUE(a->NpcWeaponComponent->fireFx);
        EXPECT_EQ(a->colliders.size(), 2u);
        CharacterBodyPart* head = o->get_component_in_children<CharacterBodyPart>();
        ASSERT_NE(head, nullptr);
        // The head has to lead back to this agent, since a hit on it or a look at it must find
        // whom it belongs to.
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
    // Time for the spawn point to make the hunter, which is one of the three agents counted below.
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
        // Agents are counted through the registry, so those made by spawn points count like those
        // placed in the scene. Whatever is not faction 1 counts as hostile, and patrols and
        // commandable agents are counted on either side.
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

// The agents' and soldiers' models play the clips of what the game does to them: a hit
// flinches, a reload reloads, a friend sent to a spot crouches there, a death falls.
TEST_F(ShippedData, CharactersPlayTheClipsOfTheirState) {
    load_fight("");
    model::ModelScene scene;
    model::DrawList list;
    std::string err;
    auto spawn = [&](const char* prefab, glm::vec3 at) {
        const Prefab* p = world().assets().find<Prefab>(prefab, err);
        EXPECT_NE(p, nullptr) << err;
        return world().instantiate(*p, at, glm::quat(1, 0, 0, 0));
    };
    SceneObject* friend_ = spawn("FriendlyAgent", {4, 0, 4});
    SceneObject* soldier = spawn("SoldierRecruit", {-4, 0, 4});
    // the model sits on the first child of each
    const SceneObject* friend_look = &friend_->transform().child(0)->object();
    const SceneObject* soldier_look = &soldier->transform().child(0)->object();
    // Builds the models for the present state of the world and names the clip the given look is
    // playing, or "none" if it has no blend, model or current clip. Each call passes one frame's
    // time to the scene, so calling it also moves the models' time on.
    auto clip = [&](const SceneObject* look) {
        scene.build(world(), static_cast<float>(kDt), {0, 1.6f, -8}, list);
        EXPECT_TRUE(scene.take_errors().empty());
        const model::ClipBlend* b = scene.clips_of(*look);
        EXPECT_NE(b, nullptr);
        const model::Model* m = scene.find(world(), look->get_component<outpost::Model>()->asset);
        return b && m && b->current() >= 0 ? m->clips[static_cast<size_t>(b->current())].name
                                           : std::string("none");
    };
    // Steps the game and builds the models in turn, so that both advance together; 40 frames are
    // two thirds of a second. One look is enough, as the build covers the whole world.
    auto settle = [&](int n = 40) {
        for (int i = 0; i < n; ++i) {
            step();
            clip(friend_look);
        }
    };
    settle();
    EXPECT_EQ(clip(friend_look), "idle");
    std::string busy = clip(soldier_look); // it has seen the player: it fires at him
    // If the soldier were already flinching here, the flinch checked after the damage would prove
    // nothing.
    EXPECT_NE(busy, "hit");

    friend_->get_component<CharacterHealth>()->Damage(5);
    soldier->get_component<SoldierHealth>()->ApplyDamage(5);
    step();
    // Read one frame after the damage: the flinch must show at once, without a settle.
    EXPECT_EQ(clip(friend_look), "hit");
    EXPECT_EQ(clip(soldier_look), "hit");
    settle();
    EXPECT_EQ(clip(friend_look), "idle");
    // Compared with the clip noted before the hit, since what matters is that the soldier goes
    // back to what it was doing.
    EXPECT_EQ(clip(soldier_look), busy);

    // Sets the weapon's flag directly, so the clip is shown to follow the state without a real
    // reload.
    friend_->get_component<NpcWeapon>()->reloading = true;
    step();
    EXPECT_EQ(clip(friend_look), "reload");
    friend_->get_component<NpcWeapon>()->reloading = false;
    AI& a = *friend_->get_component<AI>();
    a.orderedMove = true; // sent to where it stands
    // The ordered spot is where it already stands, so it has arrived without walking and can take
    // up the crouch.
    a.startPosition = friend_->transform().position();
    settle();
    EXPECT_EQ(clip(friend_look), "crouch");

    soldier->get_component<SoldierHealth>()->Kill();
    step();
    EXPECT_EQ(clip(soldier_look), "die");
}

} // namespace
} // namespace outpost::testing
