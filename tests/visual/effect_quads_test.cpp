// The quads that show a fight's traces at a moment: what each trace shows, for how long, and
// where a gun in hand moves its flash.
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/visual/effect_quads.h"
#include "platform/world_setup.h"

using namespace outpost;

namespace {

// The middle of the quads of a list, from `first` on, `count` quads.
glm::vec3 middle(std::span<const EffectVertex> v, size_t first = 0, size_t count = 1) {
    glm::vec3 sum(0.0f);
    for (size_t i = first * 6; i < (first + count) * 6; ++i) sum += v[i].position;
    return sum / static_cast<float>(count * 6);
}

struct FixedMuzzle : MuzzleFinder {
    glm::vec3 at{0.0f};
    bool first_person = false;
    bool muzzle(const SceneObject&, Muzzle& out) override {
        out = {at, first_person};
        return true;
    }
};

class Quads : public ::testing::Test {
protected:
    Trace shot(glm::vec3 from, glm::vec3 to) {
        Trace t;
        t.kind = TraceKind::Shot;
        t.from = from;
        t.to = to;
        return t;
    }
    void build(float now, MuzzleFinder* m = nullptr) { quads.build(traces, now, eye, m); }
    // A shot at 1 s of a gun whose model a muzzle finder can be asked about.
    Trace gun_shot(World& w) {
        Trace t = shot({0, 1.6f, 0}, {0, 1.6f, 50});
        t.time = 1;
        t.gun = w.create_object("Gun");
        traces.add(t);
        return t;
    }
    CombatTraces traces;
    EffectEye eye{{0, 1.6f, -20}, {1, 0, 0}, {0, 1, 0}};
    EffectQuads quads;
};

TEST_F(Quads, EachTraceShowsForItsOwnTime) {
    // What each kind shows (blended + added quads) at a moment of its life.
    struct Case {
        const char* what;
        TraceKind kind;
        float age;
        size_t blended, added;
    };
    const Case cases[] = {
        {"a shot's flash and tracer", TraceKind::Shot, 0.01f, 1, 3},
        {"its tracer alone, on its way to 100 m", TraceKind::Shot, 0.1f, 0, 1},
        {"nothing once it has arrived", TraceKind::Shot, 0.3f, 0, 0},
        {"dust with a flash where it struck", TraceKind::Dust, 0.01f, 2, 1},
        {"dust alone, settling", TraceKind::Dust, 0.5f, 2, 0},
        {"a red spark and its mist", TraceKind::Spark, 0.1f, 1, 1},
        {"the mist alone", TraceKind::Spark, 0.3f, 1, 0},
        {"a blast's flash, fireball and smoke", TraceKind::Blast, 0.1f, 6, 2},
        {"its smoke alone", TraceKind::Blast, 2.0f, 6, 0},
        {"nothing once the smoke is gone", TraceKind::Blast, 3.1f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        traces = CombatTraces();
        Trace t = shot({0, 1.5f, 0}, {0, 1.5f, 100});
        t.kind = c.kind;
        t.time = 10;
        if (c.kind == TraceKind::Blast) t.to = glm::vec3(0.0f); // in the air: it scorches nothing
        traces.add(t);
        build(10 + c.age);
        EXPECT_EQ(quads.blended().size(), c.blended * 6);
        EXPECT_EQ(quads.added().size(), c.added * 6);
    }
}

TEST_F(Quads, ATracerRunsFromTheMuzzleToWhereTheShotEndedAndNoFurther) {
    Trace t = shot({0, 1.5f, 0}, {0, 1.5f, 100});
    t.time = 0;
    traces.add(t);
    build(0.1f); // 40 m on
    std::span<const EffectVertex> v = quads.added();
    ASSERT_EQ(v.size(), 6u);
    for (const EffectVertex& p : v) {
        EXPECT_GE(p.position.z, 40 - 1e-3f);
        EXPECT_LE(p.position.z, 43 + 1e-3f);
    }
    // a shot at something 2 m off is still seen for a moment, ending where it struck
    traces = CombatTraces();
    t.to = {0, 1.5f, 2};
    traces.add(t);
    build(0.03f);
    int streak = 0;
    for (const EffectVertex& p : quads.added())
        if (p.shape == static_cast<float>(EffectShape::Streak)) {
            ++streak;
            EXPECT_LE(p.position.z, 2 + 1e-3f);
        }
    EXPECT_EQ(streak, 6);
}

TEST_F(Quads, AGunInHandFlashesAtItsMuzzleNowNotWhereTheShotBegan) {
    auto world = make_world();
    Trace t = gun_shot(*world);
    FixedMuzzle m;
    m.at = {0.3f, 1.4f, 0.8f};
    build(1.01f, &m);
    ASSERT_FALSE(quads.added().empty());
    // drawn a little towards the eye, never off the line to it
    auto seen_at = [&](glm::vec3 p) {
        glm::vec3 seen = middle(quads.added());
        glm::vec3 to_eye = glm::normalize(eye.position - p);
        EXPECT_LT(glm::length(glm::cross(seen - p, to_eye)), 1e-3f);
        EXPECT_LT(glm::length(seen - p), 0.3f);
    };
    seen_at(m.at);
    // where none is found, at the shot's start
    build(1.01f);
    seen_at(t.from);
}

TEST_F(Quads, AHeldGunsFlashIsInListsOfItsOwnAndItsTracerInTheWorlds) {
    auto world = make_world();
    Trace t = gun_shot(*world);
    FixedMuzzle m;
    m.at = {0.3f, 1.4f, 0.8f};
    m.first_person = true;
    build(1.01f, &m);
    // the flash laid over and added, and its bright core; the tracer alone in the world's
    EXPECT_EQ(quads.held_blended().size(), 6u);
    EXPECT_EQ(quads.held_added().size(), 12u);
    EXPECT_TRUE(quads.blended().empty());
    ASSERT_EQ(quads.added().size(), 6u);
    EXPECT_EQ(quads.added()[0].shape, static_cast<float>(EffectShape::Streak));
    // it flies from the muzzle as the camera sees it
    glm::vec3 along = glm::normalize(t.to - m.at), off = middle(quads.added()) - m.at;
    EXPECT_LT(glm::length(glm::cross(off, along)), 1e-3f);
    m.first_person = false;
    build(1.01f, &m);
    EXPECT_TRUE(quads.held_added().empty());
    EXPECT_EQ(quads.added().size(), 18u);
}

TEST_F(Quads, ABlastOnASurfaceLeavesAScorchLyingOnItThatOutlastsTheRingAndFades) {
    auto blast = [&](glm::vec3 at, glm::vec3 normal, float time) {
        Trace t;
        t.kind = TraceKind::Blast;
        t.from = at;
        t.to = normal;
        t.time = time;
        traces.add(t);
    };
    auto scorches = [&] {
        size_t n = 0;
        for (const EffectVertex& v : quads.blended())
            if (v.shape == static_cast<float>(EffectShape::Scorch)) ++n;
        return n / 6;
    };
    blast({2, 0, 10}, {0, 1, 0}, 1);       // on the ground
    blast({-3, 1.5f, 12}, {1, 0, 0}, 1);   // on a wall
    blast({0, 2, 20}, glm::vec3(0.0f), 1); // in the air
    build(1.1f);
    ASSERT_EQ(scorches(), 2u);
    // flat on what it struck, a little off it
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(quads.blended()[i].position.y, 0.03f, 1e-4f);
    for (size_t i = 6; i < 12; ++i) EXPECT_NEAR(quads.blended()[i].position.x, -2.97f, 1e-4f);
    // long after the smoke, and after the ring has forgotten the blasts
    for (int i = 0; i < static_cast<int>(CombatTraces::kCapacity); ++i) traces.add(shot({}, {}));
    build(20);
    EXPECT_EQ(scorches(), 2u);
    float strong = quads.blended()[0].color.w;
    build(40);
    EXPECT_LT(quads.blended()[0].color.w, strong);
    build(47);
    EXPECT_EQ(scorches(), 0u);
    // the newest are kept when more come than there is room for
    for (int i = 0; i < static_cast<int>(EffectQuads::kMaxScorches) + 4; ++i)
        blast({static_cast<float>(i), 0, 0}, {0, 1, 0}, 50 + static_cast<float>(i));
    build(80);
    EXPECT_EQ(scorches(), EffectQuads::kMaxScorches);
    float oldest = 1e9f;
    for (size_t q = 0; q < quads.blended().size() / 6; ++q)
        oldest = std::min(oldest, middle(quads.blended(), q).x);
    EXPECT_NEAR(oldest, 4, 1e-3f); // the first four gave way
    // a new scene's ring: its scorches go with it
    traces = CombatTraces();
    build(80);
    EXPECT_EQ(scorches(), 0u);
}

TEST_F(Quads, TracesFromAClockThatStartedAgainAndOldHurtsShowNothing) {
    Trace t = shot({0, 1.5f, 0}, {0, 1.5f, 100});
    t.time = 50;
    traces.add(t);
    traces.hurt(50, 20);
    build(49);
    EXPECT_TRUE(quads.added().empty());
    EXPECT_EQ(quads.hurt(), 0);
    build(50.05f);
    EXPECT_GT(quads.hurt(), 0.5f);
    build(50.3f);
    float fading = quads.hurt();
    EXPECT_GT(fading, 0);
    EXPECT_LT(fading, 0.6f);
    build(51);
    EXPECT_EQ(quads.hurt(), 0);
}

} // namespace

namespace {

// The low graphics setting's effects: fewer tracers, puffs and smoke, every flash kept.
TEST_F(Quads, ReducedDetailLeavesOutEveryOtherTracerAndTheLesserPuffs) {
    struct Case {
        const char* what;
        TraceKind kind;
        float age;
        size_t blended, added; // reduced, two traces of the kind
    };
    const Case cases[] = {
        {"two shots' flashes, one tracer", TraceKind::Shot, 0.01f, 2, 5},
        {"one tracer of two, on its way", TraceKind::Shot, 0.1f, 0, 1},
        {"one puff of dust for each hit, its flash kept", TraceKind::Dust, 0.01f, 2, 2},
        {"red sparks without their mist", TraceKind::Spark, 0.1f, 0, 2},
        {"half a blast's smoke, its flash and fireball kept", TraceKind::Blast, 0.1f, 6, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        traces = CombatTraces();
        for (int i = 0; i < 2; ++i) {
            Trace t = shot({0, 1.5f, 0}, {0, 1.5f, 100});
            t.kind = c.kind;
            t.time = 10;
            traces.add(t);
        }
        quads.set_detail(EffectDetail::Reduced);
        build(10 + c.age);
        EXPECT_EQ(quads.blended().size(), c.blended * 6);
        EXPECT_EQ(quads.added().size(), c.added * 6);
        size_t reduced = quads.blended().size() + quads.added().size();
        quads.set_detail(EffectDetail::Full);
        build(10 + c.age);
        EXPECT_LT(reduced, quads.blended().size() + quads.added().size());
    }
}

} // namespace
