// The shipped soldier and gameplay scenes under the player's real rig: hits on a wave
// soldier and on a level's pre-placed soldier pay coins and show a marker, the bar follows
// the health, and a dead soldier's minimap icon goes.
#include "feedback_fixture.h"
#include "flow/Wavespawner.h"
#include "kits/kit_fixture.h"
#include "kits/minimap/MinimapIcon.h"
#include "kits/soldier/SoldierHitBox.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/image.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

class ShippedSoldier : public KitTest {
protected:
    // A soldier of the shipped prefab at the top of the scene, as a wave spawns it, standing
    // still 6 m ahead of the player.
    SceneObject* wave_soldier(glm::vec3 at = {0, 0, 6}) {
        std::string err;
        const Prefab* prefab = world().assets().find<Prefab>("Soldier", err);
        EXPECT_NE(prefab, nullptr) << err;
        SceneObject* s = world().instantiate(*prefab, at, glm::quat(1, 0, 0, 0));
        s->get_component<SoldierBrain>()->set_enabled(false);
        return s;
    }
    void shoot(float pitch_down = 0) {
        look->pitchAngle = -pitch_down;
        frames(20);
        ASSERT_TRUE(gun().Fire());
    }
    void pick_up_rig() {
        player = world().find("FPS Player");
        character = player->get_component<PlayerCharacter>();
        motor = player->get_component<PlayerMotor>();
        inventory = character->inventory.get();
        look = character->look.get();
    }
    int coins() { return world().prefs().get("TotalCurrency"); }
    static canvasactive* marker_of(SceneObject* o) { return o->get_component<canvasactive>(); }
};

TEST_F(ShippedSoldier, CarriesAnOpenMarkerOnTopAndItsBarWithAClosedOneOnChildOne) {
    arena();
    SceneObject* s = wave_soldier();
    frames(1);
    SceneObject* bar = s->transform().child(1) ? &s->transform().child(1)->object() : nullptr;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->name(), "HealthBar");
    auto* health_bar = s->get_component<EnemyController>();
    ASSERT_NE(health_bar, nullptr);
    EXPECT_EQ(health_bar->Meeple.get(), marker_of(bar));
    EXPECT_EQ(health_bar->Health.get(), bar->get_component<Image>());
    EXPECT_EQ(marker_of(bar)->edead, 0); // written only by the bar, and it never takes hits
    canvasactive* top = marker_of(s);
    ASSERT_NE(top, nullptr);
    EXPECT_LT(top->edead, 0);
    ASSERT_TRUE(top->Canvas && top->coinImage);
    EXPECT_FALSE(top->Canvas->active_self());
    EXPECT_TRUE(top->coinImage->object().transform().is_child_of(top->Canvas->transform()));
    EXPECT_NE(top->Head, top->Body);
    EXPECT_NE(s->get_component<MinimapIcon>(), nullptr);
}

TEST_F(ShippedSoldier, ShotsOnAWaveSoldierPayAndShowTheMarkerOnTheSoldierItself) {
    arena();
    SceneObject* s = wave_soldier();
    canvasactive* top = marker_of(s);
    frames(2);
    shoot(); // the head: 2 x 20
    EXPECT_TRUE(top->Headshot);
    frames(1);
    EXPECT_EQ(coins(), 50);
    EXPECT_TRUE(top->Canvas->active_self());
    EXPECT_EQ(top->coinImage->sprite, top->Head);
    shoot(4.5f); // the torso: the shop's 20
    frames(1);
    EXPECT_EQ(coins(), 75);
    EXPECT_EQ(top->coinImage->sprite, top->Body);
    EXPECT_FLOAT_EQ(s->get_component<EnemyController>()->Health->fill, 0.4f);
}

TEST_F(ShippedSoldier, AMeleeBlowOnTheHeadPassesTheMeleeDamage) {
    arena();
    SceneObject* s = wave_soldier({0, 0, 0.9f});
    auto* health = s->get_component<SoldierHealth>();
    health->health = 500;
    frames(20);
    ASSERT_TRUE(gun().Melee());
    EXPECT_EQ(gun().lastHitObject->name(), "NeckHead");
    EXPECT_FLOAT_EQ(health->health, 500 - 2 * gun().meleeDamage);
    EXPECT_TRUE(marker_of(s)->Headshot);
}

// A blast is a body hit on each soldier it hurts, once however many of his parts it
// reaches, and a grenade kill pays as a shot's does; a soldier out of its reach is no hit.
TEST_F(ShippedSoldier, AGrenadeThatHurtsASoldierPaysABodyHitAndShowsItsMarker) {
    arena();
    SceneObject* near = wave_soldier({0.5f, 0, 10});
    SceneObject* far = wave_soldier({-0.5f, 0, 19});
    near->get_component<SoldierHealth>()->health = 20; // the blast kills him
    auto* wall = world().create_object("Wall");
    wall->transform().set_position({0, 1, 12});
    wall->add_component<BoxCollider>()->size = {4, 2, 0.2f};
    frames(2);
    tap(Control::Grenade);
    frames(35); // the blast, 1.9 m from the near soldier and 7 m from the far one
    EXPECT_TRUE(near->get_component<SoldierHealth>()->dead);
    frames(1);
    EXPECT_EQ(coins(), 25);
    EXPECT_TRUE(marker_of(near)->Canvas->active_self());
    EXPECT_EQ(marker_of(near)->coinImage->sprite, marker_of(near)->Body);
    EXPECT_FALSE(marker_of(far)->Canvas->active_self());
    EXPECT_FALSE(marker_of(far)->Bodyshot);
}

TEST_F(ShippedSoldier, ADeadSoldiersIconIsHiddenAtOnceAndALivingOneKeepsIts) {
    arena();
    SceneObject* dying = wave_soldier();
    SceneObject* living = wave_soldier({5, 0, 12});
    frames(2);
    gun().damage = 60; // 120 a head hit
    shoot();
    EXPECT_TRUE(dying->get_component<SoldierHealth>()->dead);
    EXPECT_FALSE(dying->get_component<MinimapIcon>()->shown);
    EXPECT_TRUE(living->get_component<MinimapIcon>()->shown);
}

TEST_F(ShippedSoldier, InTheShippedLevelsBothPreplacedAndWaveSoldiersPayForHits) {
    world().prefs().set("ActiveLevel", 1);
    ASSERT_EQ(world().load_scene("Scene1"), "");
    pick_up_rig();
    character->invulnerable = true;
    frames(1);
    // The level's soldier, brought out in front of the player.
    glm::vec3 start = pos();
    SceneObject* preplaced = world().find("Enemies/Level1/Soldier1");
    ASSERT_NE(preplaced, nullptr);
    preplaced->get_component<SoldierBrain>()->set_enabled(false);
    ASSERT_TRUE(preplaced->get_component<NavAgent>()->warp(start + glm::vec3(0, 0, 8)));
    canvasactive* enemies = marker_of(world().find("Enemies"));
    ASSERT_NE(enemies, nullptr);
    shoot();
    ASSERT_TRUE(gun().lastHitObject);
    EXPECT_TRUE(gun().lastHitObject->transform().is_child_of(preplaced->transform()));
    frames(1);
    EXPECT_EQ(coins(), 50);
    EXPECT_FALSE(marker_of(preplaced)->Headshot);        // the top of its hierarchy took it
    EXPECT_TRUE(enemies->Canvas->active_in_hierarchy()); // on the HUD

    // A wave soldier, spawned as the waves do, at the top of the scene.
    std::string err;
    const Prefab* prefab = world().assets().find<Prefab>("Soldier", err);
    ASSERT_NE(prefab, nullptr) << err;
    auto* waves = world().find_component<Wavespawner>();
    size_t before = world().objects().size();
    waves->SpawnEnenmy(PrefabRef{prefab});
    SceneObject* spawned = nullptr;
    for (size_t i = before; i < world().objects().size() && !spawned; ++i)
        if (world().objects()[i]->name() == "Soldier") spawned = world().objects()[i].get();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->transform().parent(), nullptr);
    spawned->get_component<SoldierBrain>()->set_enabled(false);
    ASSERT_TRUE(spawned->get_component<NavAgent>()->warp(start + glm::vec3(0, 0, 6)));
    shoot(4.5f);
    ASSERT_TRUE(gun().lastHitObject);
    EXPECT_EQ(gun().lastHitObject->name(), "Torso");
    EXPECT_TRUE(gun().lastHitObject->transform().is_child_of(spawned->transform()));
    frames(1);
    EXPECT_EQ(coins(), 75);
    EXPECT_TRUE(marker_of(spawned)->Canvas->active_self());
}

} // namespace
