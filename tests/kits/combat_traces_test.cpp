// What the weapons leave for the view: a shot from its muzzle to where it ended, dust or a
// red spark where it struck, a grenade's blast, the player's hurts, and the fire clip's
// "firing" state of the gun in hand. None of it may be read back by play.
#include <vector>

#include "kit_fixture.h"
#include "kits/damage.h"
#include "platform/physics/box_collider.h"
#include "platform/visual/combat_traces.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

struct Target : Component, Damageable {
    void ApplyDamage(const DamageInfo&) override {}
};

class Traces : public KitTest {
protected:
    CombatTraces& traces() { return *CombatTraces::of(world()); }
    // The traces written since `from`, oldest first.
    std::vector<Trace> since(uint64_t from) {
        std::vector<Trace> out;
        for (uint64_t n = from; n < traces().written(); ++n)
            out.push_back(traces().ring()[n % CombatTraces::kCapacity]);
        return out;
    }
    // The one trace a grenade thrown now leaves, once it has gone off.
    Trace grenade() {
        uint64_t before = traces().written();
        tap(Control::Grenade);
        frames(35);
        std::vector<Trace> t = since(before);
        EXPECT_EQ(t.size(), 1u);
        return t.empty() ? Trace{} : t[0];
    }
    void box_at(const char* name, glm::vec3 at, bool body) {
        SceneObject* o = world().create_object(name);
        o->transform().set_position(at);
        o->add_component<BoxCollider>()->size = {1, 4, 1};
        if (body) o->add_component<Target>();
    }
};

TEST_F(Traces, APlayersShotGoesFromItsGunToWhereItStruckDustOnCoverRedOnABody) {
    arena();
    box_at("Crate", {0, 0, 6}, false);
    frames(1);
    struct Case {
        bool body;
        TraceKind hit;
    };
    for (Case c : {Case{false, TraceKind::Dust}, Case{true, TraceKind::Spark}}) {
        SCOPED_TRACE(c.body ? "body" : "cover");
        if (c.body) {
            world().destroy(world().find("Crate"));
            frames(1);
            box_at("Man", {0, 0, 6}, true);
        }
        frames(30);
        uint64_t before = traces().written();
        ASSERT_TRUE(gun().Fire());
        std::vector<Trace> t = since(before);
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0].kind, TraceKind::Shot);
        EXPECT_EQ(t[0].gun.get(), &gun().object()); // the flash follows the gun in hand
        EXPECT_NEAR(t[0].to.z, 5.5f, 0.01f);        // the box's near face
        EXPECT_FLOAT_EQ(t[0].time, now());
        EXPECT_EQ(t[1].kind, c.hit);
        EXPECT_EQ(t[1].from, t[0].to);
        EXPECT_NEAR(t[1].to.z, -1, 1e-3f); // the face's normal, back at the shooter
    }
}

TEST_F(Traces, AShotThatMeetsNothingEndsAtItsRangeAndABlowLeavesNothing) {
    arena();
    look->pitchAngle = 10; // over everything
    frames(2);
    uint64_t before = traces().written();
    ASSERT_TRUE(gun().Fire());
    std::vector<Trace> t = since(before);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(glm::length(t[0].to - t[0].from), gun().range, 0.01f);
    frames(60);
    before = traces().written();
    ASSERT_TRUE(gun().Melee());
    EXPECT_EQ(traces().written(), before);
}

TEST_F(Traces, FiringLastsOneRoundAfterEachShot) {
    arena();
    frames(1);
    Firearm& g = gun();
    g.fireRate = 5; // 0.2 s a round
    ASSERT_TRUE(g.Fire());
    EXPECT_TRUE(g.firing);
    frames(11);
    EXPECT_TRUE(g.firing);
    frames(2);
    EXPECT_FALSE(g.firing);
    // a gun put away mid-round stops firing
    ASSERT_TRUE(g.Fire());
    inventory->currentFirearm = nullptr;
    frames(1);
    EXPECT_FALSE(g.firing);
}

TEST_F(Traces, ASoldiersBulletEndsItsShotWhereItStrikesThePlayer) {
    arena({0, 0, 0}, soldier_at("Soldier", {0, 0, 8}, R"({"SoldierBrain": {"accuracy": 1}})"));
    uint64_t before = traces().written();
    for (int i = 0; i < 600 && character->hitPoints == character->maxHitPoints; ++i) frames(1);
    ASSERT_LT(character->hitPoints, character->maxHitPoints);
    std::vector<Trace> t = since(before);
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[0].kind, TraceKind::Shot);
    EXPECT_EQ(t[0].gun.get(), nullptr); // the flash stays at the soldier's muzzle
    EXPECT_NEAR(t[0].from.z, 8, 0.6f);
    EXPECT_NEAR(t[0].from.y, 1.6f, 0.1f); // its eyes
    // launched to fly its whole life (80 m), cut short where it hit, 8 m off
    EXPECT_LT(glm::length(t[0].to - t[0].from), 8.5f);
    EXPECT_EQ(t[1].kind, TraceKind::Spark);
    EXPECT_EQ(t[1].from, t[0].to);
    EXPECT_FLOAT_EQ(traces().hurtTime(), now());
    EXPECT_GT(traces().hurtAmount(), 0);
}

TEST_F(Traces, AGrenadeBlastsWhereItLandsAndAnInvulnerablePlayerIsNotHurt) {
    arena();
    character->invulnerable = true;
    frames(1);
    Trace t = grenade();
    EXPECT_EQ(t.kind, TraceKind::Blast);
    EXPECT_NEAR(t.from.z, inventory->grenadeRange, 1.5f); // at the end of its throw
    EXPECT_EQ(t.to, glm::vec3(0.0f)); // in the air: no surface, which it would scorch
    character->TakeDamage(10);
    EXPECT_LT(traces().hurtTime(), 0);
}

// What a blast went off on is kept for the view, which scorches it.
TEST_F(Traces, AGrenadeThatStrikesLeavesItsSurfacesNormal) {
    arena({0, 0, 0}, R"({"name": "Wall", "position": [0, 1.5, 10], "components": [
        {"type": "BoxCollider", "size": [6, 3, 1], "navigation": "Obstacle"}]})");
    frames(1);
    Trace t = grenade();
    EXPECT_NEAR(t.from.z, 9.5f, 0.01f);
    EXPECT_LT(glm::length(t.to - glm::vec3(0, 0, -1)), 1e-3f); // back at the thrower
}

TEST(CombatTraceRing, TheOldestLeaveAndABulletCannotMoveAShotThatLeftTheRing) {
    CombatTraces ring;
    for (int i = 0; i < static_cast<int>(CombatTraces::kCapacity) + 3; ++i) {
        Trace t;
        t.time = static_cast<float>(i);
        ring.add(t);
    }
    EXPECT_EQ(ring.written(), CombatTraces::kCapacity + 3);
    EXPECT_EQ(ring.ring()[0].time, static_cast<float>(CombatTraces::kCapacity));
    ring.end_shot(0, {9, 9, 9}); // written over by shot 128
    EXPECT_EQ(ring.ring()[0].to, glm::vec3(0));
    ring.end_shot(ring.written(), {9, 9, 9}); // not written yet
    ring.end_shot(ring.written() - 1, {1, 2, 3});
    EXPECT_EQ(ring.ring()[(ring.written() - 1) % CombatTraces::kCapacity].to, glm::vec3(1, 2, 3));
}

} // namespace
