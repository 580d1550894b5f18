// The quads that show a fight's traces at a moment: what each trace shows, for how long, and
// where a gun in hand moves its flash.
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
    Trace t = shot({0, 1.6f, 0}, {0, 1.6f, 50});
    t.time = 1;
    t.gun = world->create_object("Gun");
    traces.add(t);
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
