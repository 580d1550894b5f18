// The agent's weapon: shots, bursts, reloads and body parts; hit points and death.
#include "npc_fixture.h"

#include "kits/npc/CharacterBodyPart.h"
#include "kits/npc/NpcSpawnPoint.h"
#include "platform/visual/combat_traces.h"

namespace outpost::testing {
namespace {

// Puts two agents in a small world and checks what one agent's weapon does to the other, to a wall
// and to the player. load_duel builds the world, sets S's target by hand and pins the gun's
// numbers, so a test can call FireAtTarget, let the clock run and count shots and hit points
// exactly. The first shot leaves inside that call; the rest of a burst needs time to pass.
// Reaction reuses the fixture but builds its own world and applies damage directly, to check whom
// a wounded agent turns on.
class WeaponTest : public NpcTest {
protected:
    void load_duel(const std::string& more = "") {
        // An arm held out to the side, clear of the body capsule.
        std::string arm =
            R"({"name": "Arm", "layer": 13, "position": [-0.7, 0.2, 0], "components": [
            {"type": "SphereCollider", "radius": 0.25}, {"type": "CharacterBodyPart", "damageFactor": 0.5}]})";
        // The entries are joined into a JSON list, so the extra ones get their comma only when
        // there are any.
        load_fight(agent_entry("S", {0, 1, 0}, R"("spawned": true, "factionNum": 2)") + "," +
                       agent_entry("T", {0.3f, 1, 10}, R"("spawned": true)", 180, "", arm) +
                       (more.empty() ? "" : "," + more),
                   {{20, 1, -20}});
        step();
        s = &ai("S");
        t = &ai("T");
        gun = s->NpcWeaponComponent.get();
        // Equal bounds fix the burst at three rounds. A magazine of four then leaves one round
        // over, so a second burst runs dry after a single shot.
        gun->burstMin = gun->burstMax = 3;
        gun->burstInterval = 0.1f;
        gun->magazineSize = gun->ammo = 4;
        gun->reloadTime = 1;
        health = t->CharacterHealthComponent.get();
        // The shot goes toward lastVisibleTargetPosition, not toward the target's transform, so a
        // test can change what is hit by moving that point alone.
        s->target = &t->transform();
        s->TargetAIComponent = t;
        s->lastVisibleTargetPosition = t->transform().position();
    }
    // These point into the world that load_duel built last. Another load makes new ones, and once
    // T is destroyed t and health must not be used.
    AI* s = nullptr;
    AI* t = nullptr;
    NpcWeapon* gun = nullptr;
    CharacterHealth* health = nullptr;
};

TEST_F(WeaponTest, BurstsReloadsAndTakesHitPoints) {
    load_duel();
    gun->FireAtTarget();
    EXPECT_EQ(gun->shotsFired, 1);
    EXPECT_EQ(health->hitPoints, 90);
    gun->FireAtTarget(); // the burst is still running
    EXPECT_EQ(gun->shotsFired, 1);
    // A shot takes 10 hit points. The first left 90; the other two follow at 0.1 and 0.2 seconds
    // and leave 70.
    run(0.25);
    EXPECT_EQ(gun->shotsFired, 3);
    EXPECT_EQ(gun->shotsLanded, 3);
    EXPECT_EQ(health->hitPoints, 70);
    EXPECT_EQ(gun->burstLeft, 0);
    // The third shot landed at 0.2 of the 0.25 seconds run, so 0.05 seconds ago.
    EXPECT_NEAR(t->attackedTime, now() - 0.05f, 1e-4f);

    gun->FireAtTarget(); // the last round, then a reload
    EXPECT_EQ(gun->ammo, 0);
    run(0.25);
    EXPECT_TRUE(gun->reloading);
    EXPECT_EQ(gun->shotsFired, 4);
    gun->FireAtTarget();
    EXPECT_EQ(gun->shotsFired, 4);
    // One second on top of the 0.25 already run covers the reload. The hit points show that only
    // the fourth round landed since: 70 - 10 = 60.
    run(1);
    EXPECT_FALSE(gun->reloading);
    EXPECT_EQ(gun->ammo, 4);
    EXPECT_EQ(health->hitPoints, 60);
}

TEST_F(WeaponTest, BodyPartsPassHitsOnScaled) {
    load_duel();
    gun->burstMin = gun->burstMax = 1;
    // Only the aim point moves to the arm. Its CharacterBodyPart scales the hit before T's health
    // takes it: 10 * 0.5 = 5, so 95 remain, while lastHit still names the arm.
    s->lastVisibleTargetPosition = world().find("Arm")->transform().position();
    gun->FireAtTarget();
    EXPECT_EQ(health->hitPoints, 95);
    EXPECT_EQ(gun->lastHit.object->name(), "Arm");
}

TEST_F(WeaponTest, BurstStopsWhenTheTargetIsLostAndWallsStopShots) {
    load_duel(wall_entry("Wall", {0, 1.5f, 5}, {6, 3, 0.5f}));
    gun->FireAtTarget();
    EXPECT_EQ(health->hitPoints, 100); // the wall took it
    EXPECT_EQ(gun->lastHit.object->name(), "Wall");
    t->set_enabled(false);
    // Long enough for the two rounds still due at intervals of 0.1, so a count of 1 means the
    // burst ended with its target.
    run(0.5);
    EXPECT_EQ(gun->shotsFired, 1);
}

TEST_F(WeaponTest, AShotLeavesItsTraceFromTheMuzzleDustOnAWallRedOnABody) {
    for (bool wall : {true, false}) {
        SCOPED_TRACE(wall ? "wall" : "body");
        load_duel(wall ? wall_entry("Wall", {0, 1.5f, 5}, {6, 3, 0.5f}) : "");
        // Looked up after each load, since the traces belong to the world just built.
        CombatTraces& traces = *CombatTraces::of(world());
        uint64_t before = traces.written();
        gun->FireAtTarget();
        ASSERT_EQ(traces.written(), before + 2);
        // written() is a running total, so trace number n sits at n % kCapacity in the ring. The
        // shot comes first and the mark of its hit next.
        const Trace& shot = traces.ring()[before % CombatTraces::kCapacity];
        const Trace& hit = traces.ring()[(before + 1) % CombatTraces::kCapacity];
        EXPECT_EQ(shot.kind, TraceKind::Shot);
        EXPECT_EQ(shot.from, s->EyePoint()); // no muzzle of its own: from the eye
        EXPECT_EQ(shot.to, gun->lastHit.point);
        EXPECT_EQ(hit.kind, wall ? TraceKind::Dust : TraceKind::Spark);
        EXPECT_EQ(hit.from, gun->lastHit.point);
    }
}

TEST_F(WeaponTest, ShotsAtThePlayerReachItsDamageable) {
    load_duel();
    place_player({-0.3f, 1, 6});
    s->target = &player->transform();
    s->TargetAIComponent = nullptr;
    s->lastVisibleTargetPosition = player->transform().position() + glm::vec3(0, 0.5f, 0);
    gun->FireAtTarget();
    // Covers the rounds at 0.1 and 0.2 seconds. Three hits of 10 make 30, and one round stays in
    // the magazine, so no reload cuts in.
    run(0.3);
    EXPECT_EQ(player_hits->hits, 3);
    EXPECT_EQ(player_hits->taken, 30);
    EXPECT_FALSE(player_hits->last.from_player);
}

TEST_F(WeaponTest, DeathUnregistersStopsAndReplacesTheBody) {
    put_prefab(world(), "Corpse", R"({"objects": [{"name": "Corpse"}]})");
    load_duel();
    std::string err;
    health->deadReplacement = PrefabRef{world().assets().find<Prefab>("Corpse", err)};
    ASSERT_EQ(registry->agentList.size(), 2u);
    t->StartRotateTowards({5, 1, 5}, 10, 2, false);
    ASSERT_TRUE(t->turning);
    // The death inside a frame, as a shot would cause it: the body goes at the frame's end.
    bool was_turning = true, disabled = false;
    // Unlike the raw pointer t, this turns empty when T is destroyed. The position is copied now
    // because it cannot be read from T afterwards.
    Ref<AI> victim = t;
    glm::vec3 body = t->transform().position();
    // It runs on S, because T's own sequences stop when T dies. The values come in as parameters
    // since a coroutine keeps copies of those in its frame, while captures would go with the
    // lambda object.
    s->start_sequence([](CharacterHealth* h, Ref<AI> v, bool* turning, bool* off) -> Sequence {
        co_await next_frame();
        h->Damage(150);
        *turning = v->turning;
        *off = !v->enabled();
        h->Damage(10); // no second death
        EXPECT_TRUE(h->dead);
    }(health, victim, &was_turning, &disabled));
    step();
    EXPECT_FALSE(was_turning); // its sequences stopped with the death
    EXPECT_TRUE(disabled);
    EXPECT_FALSE(victim);
    EXPECT_EQ(registry->agentList.size(), 1u);
    EXPECT_EQ(world().find_any("T"), nullptr);
    ASSERT_NE(world().find("Corpse"), nullptr);
    EXPECT_EQ(world().find("Corpse")->transform().position(), body);
}

// The victim text is spliced into V's JSON entry after a comma, so it must hold at least one
// field.
struct ReactionCase {
    const char* name;
    float hit_points; // before the hit
    const char* by;   // "player", "enemy", "friend" or "" (unknown)
    bool explosion;
    const char* victim;
    const char* turns_on; // "player", "enemy" or ""
};

// load_duel is not called here, so s, t, gun and health stay null.
class Reaction : public WeaponTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(Reaction, BadlyHurtAgentsTurnOnWhoeverHurtThem) {
    const ReactionCase& c = GetParam();
    load_fight(agent_entry("V", {0, 1, 0}, std::string(R"("spawned": true, )") + c.victim) + "," +
                   agent_entry("Enemy", {5, 1, 5}, R"("spawned": true, "factionNum": 2)") + "," +
                   agent_entry("Friend", {-5, 1, 5}, R"("spawned": true)"),
               {{0, 1, -8}});
    step();
    AI& v = ai("V");
    CharacterHealth& hp = *v.CharacterHealthComponent;
    hp.hitPoints = c.hit_points;
    DamageInfo hit;
    hit.amount = 5;
    hit.explosion = c.explosion;
    std::string by = c.by;
    if (by == "player") {
        hit.attacker = player;
        hit.from_player = true;
    } else if (!by.empty()) {
        hit.attacker = world().find(by == "enemy" ? "Enemy" : "Friend");
    }
    // One case starts with the flag already set, so the check below compares with the value before
    // the hit.
    bool was_damaged = v.damaged;
    hp.ApplyDamage(hit);
    EXPECT_EQ(hp.hitPoints, c.hit_points - 5);
    EXPECT_EQ(v.attackedTime, now());
    std::string turns = c.turns_on;
    EXPECT_EQ(v.damaged, was_damaged || !turns.empty());
    if (turns == "player") {
        EXPECT_EQ(v.target.get(), &player->transform());
        EXPECT_TRUE(v.playerAttacked);
        EXPECT_EQ(v.targetEyeHeight, 0.5f);
    } else if (turns == "enemy") {
        EXPECT_EQ(v.target.get(), &world().find("Enemy")->transform());
        EXPECT_EQ(v.TargetAIComponent.get(), &ai("Enemy"));
        EXPECT_EQ(v.targetEyeHeight, ai("Enemy").eyeHeight);
    } else {
        EXPECT_FALSE(v.target);
        EXPECT_FALSE(v.playerAttacked);
    }
}

// The case's name, not a dump of its bytes, in the test's listing.
void PrintTo(const ReactionCase& c, std::ostream* os) {
    *os << c.name;
}

// Each hit takes 5: from 100 to 95 draws no reaction, from 60 to 55 can. The rows at 60 vary the
// attacker, the blast and the victim's own settings, to show which of them hold the reaction back.
INSTANTIATE_TEST_SUITE_P(
    Hits, Reaction,
    ::testing::Values(
        ReactionCase{"FirstHitsAreTaken", 100, "player", false, R"("factionNum": 1)", ""},
        ReactionCase{"HurtByPlayer", 60, "player", false, R"("factionNum": 1)", "player"},
        ReactionCase{"FriendlyFireIgnored", 60, "player", false,
                     R"("factionNum": 1, "ignoreFriendlyFire": true)", ""},
        ReactionCase{"Blast", 60, "player", true, R"("factionNum": 1)", ""},
        ReactionCase{"Unknown", 60, "", false, R"("factionNum": 1)", ""},
        ReactionCase{"HurtByEnemy", 60, "enemy", false, R"("factionNum": 1)", "enemy"},
        ReactionCase{"OwnSide", 60, "friend", false, R"("factionNum": 1)", ""},
        ReactionCase{"AlreadyReacted", 60, "player", false, R"("factionNum": 1, "damaged": true)",
                     ""},
        ReactionCase{"Hunter", 60, "enemy", false, R"("huntPlayer": true)", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace outpost::testing
