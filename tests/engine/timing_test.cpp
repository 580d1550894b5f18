/*
 * Steps a small world frame by frame at 1/60 s and checks when delayed calls and coroutine
 * sequences run, wait and stop, and how the clocks follow the time scale. The fixture loads one
 * object whose component logs into two lists: game times for delayed calls, and step names stamped
 * with the frame number for sequences. Tests start work on it, step the world, then compare those
 * lists and the scheduler's running count.
 */
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "probe.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;
using ::testing::ElementsAre;

namespace {

constexpr double kDt = 1.0 / 60.0;

// Records the game time at which its registered operations and sequences run.
struct Clocked : Component {
    std::vector<double> ticks;
    std::vector<std::string> steps;
    SequenceHandle child;
    void Tick() { ticks.push_back(world().time().now); }
    // The frame number in each entry lets a test pin the exact frame of a step.
    void mark(const std::string& s) { steps.push_back(s + "@" + std::to_string(world().time().frame)); }
    Sequence Waits() {
        mark("begin");
        co_await next_frame();
        mark("frame");
        co_await seconds(0.5f);
        mark("half");
        co_await seconds(0);
        mark("zero");
        child = start_sequence(Child(), "child");
        co_await child;
        mark("after-child");
    }
    Sequence Child() {
        mark("child");
        co_await seconds(0.25f);
        mark("child-end");
    }
    Sequence Forever() {
        while (true) {
            mark("loop");
            co_await next_frame();
        }
    }
    Sequence Loops(int n) {
        for (int i = 0; i < n; ++i) {
            mark("loops");
            co_await next_frame();
        }
    }
    Sequence WaitFor(SequenceHandle h) {
        co_await h;
        mark("waited");
    }
    static void describe(Describe<Clocked>& d) {
        // Tests reach these three by name; the other sequences are started by direct call.
        d.op("Tick", &Clocked::Tick).op("Forever", &Clocked::Forever).op("Loops", &Clocked::Loops);
    }
};

class Timing : public WorldTest {
protected:
    Timing() {
        // The fixture is built anew for each test, so the type is added only when the registry
        // lacks it.
        if (!registry().find<Clocked>()) registry().add<Clocked>("Clocked");
        load(R"({"objects": [{"name": "c", "components": [{"type": "Clocked"}]}]})");
        c = world().find("c")->get_component<Clocked>();
    }
    Clocked* c;
};

TEST_F(Timing, DelayedCallRunsOnceAfterItsDelayInGameTime) {
    c->invoke("Tick", 0.5f);
    frames(29);
    // 29 frames make about 0.483 s, just short of the delay.
    EXPECT_TRUE(c->ticks.empty());
    frames(1); // 30 frames of 1/60 s make 0.5 s despite rounding in the running sum
    ASSERT_EQ(c->ticks.size(), 1u);
    frames(60);
    EXPECT_EQ(c->ticks.size(), 1u);
}

TEST_F(Timing, RepeatingCallFirstAfterDelayThenEveryPeriodUntilCancelled) {
    c->invoke_repeating("Tick", 1.0f, 3.0f);
    // 7.5 s takes in the calls due at 1, 4 and 7 s and ends before the one at 10 s, which the
    // cancel below must drop.
    run_seconds(7.5f);
    ASSERT_EQ(c->ticks.size(), 3u);
    EXPECT_NEAR(c->ticks[0], 1.0, 1e-4);
    EXPECT_NEAR(c->ticks[1], 4.0, 1e-4);
    EXPECT_NEAR(c->ticks[2], 7.0, 1e-4);
    c->cancel_invokes();
    run_seconds(10);
    EXPECT_EQ(c->ticks.size(), 3u);
}

TEST_F(Timing, DelayedCallsStandStillAtTimeScaleZero) {
    c->invoke_repeating("Tick", 1.0f, 1.0f);
    world().set_time_scale(0);
    run_seconds(5);
    EXPECT_TRUE(c->ticks.empty());
    world().set_time_scale(1);
    // The whole delay is still owed after the standstill: 1.01 s passes the first call at 1 s but
    // not the second at 2 s.
    run_seconds(1.01f);
    EXPECT_EQ(c->ticks.size(), 1u);
}

TEST_F(Timing, UnknownOperationNameDoesNothing) {
    // Neither name is registered in describe. The 30 frames below last 0.5 s, well past both
    // delays of 0.1 s.
    c->invoke("NoSuchThing", 0.1f);
    c->invoke_repeating("LoadSomethingMissing", 0.1f, 0.1f);
    EXPECT_FALSE(c->is_invoking(""));
    frames(30);
    EXPECT_TRUE(c->ticks.empty());
}

TEST_F(Timing, EachKindOfWait) {
    c->start_sequence(c->Waits(), "waits");
    // starting runs the sequence up to its first wait before returning
    EXPECT_THAT(c->steps, ElementsAre("begin@0"));
    run_seconds(2);
    // At 60 frames a second 0.5 s is 30 frames, so frame@1 leads to half@31. A wait of zero
    // seconds still costs one frame, giving zero@32. The child starts within that same frame,
    // waits 0.25 s or 15 frames to 47, and its waiter goes on in the frame it ends.
    EXPECT_THAT(c->steps, ElementsAre("begin@0", "frame@1", "half@31", "zero@32", "child@32",
                                      "child-end@47", "after-child@47"));
}

TEST_F(Timing, SecondsWaitsHoldAtTimeScaleZeroButFrameWaitsGoOn) {
    c->start_sequence(c->Waits(), "waits");
    world().set_time_scale(0);
    // Frames are still counted at scale zero, so next_frame returns, but game time adds nothing
    // towards the 0.5 s wait that follows.
    frames(100);
    EXPECT_THAT(c->steps, ElementsAre("begin@0", "frame@1"));
}

TEST_F(Timing, StopByNameAndByStartingByName) {
    c->start_sequence_by_name("Forever");
    frames(2);
    c->stop_sequence("Forever");
    frames(3);
    EXPECT_THAT(c->steps, ElementsAre("loop@0", "loop@1", "loop@2"));
    EXPECT_EQ(world().scheduler().running_count(), 0u);
}

TEST_F(Timing, ManySequencesAtOnceRunApartAndTheirStatesAreReused) {
    // More at once than the scheduler's first chunks of states and frames hold, twice: the
    // second wave runs on recycled states while handles of the first read as ended.
    std::vector<SequenceHandle> first;
    for (int i = 0; i < 300; ++i) first.push_back(c->start_sequence(c->Loops(3), "many"));
    EXPECT_EQ(world().scheduler().running_count(), 300u);
    // Each sequence marks once at its start and once in each of the next two frames; the third
    // frame only lets the loop end. That makes 300 x 3 = 900 steps.
    frames(3);
    EXPECT_EQ(c->steps.size(), 900u);
    EXPECT_EQ(world().scheduler().running_count(), 0u);
    // Must come before the second wave starts, because each start logs a step at once; 500 x 2
    // gives the 1000 expected below.
    c->steps.clear();
    std::vector<SequenceHandle> second;
    for (int i = 0; i < 500; ++i) second.push_back(c->start_sequence(c->Loops(2), "more"));
    for (const SequenceHandle& h : first) EXPECT_FALSE(h.running());
    for (const SequenceHandle& h : second) EXPECT_TRUE(h.running());
    frames(2);
    EXPECT_EQ(c->steps.size(), 1000u);
    EXPECT_EQ(world().scheduler().running_count(), 0u);
}

TEST_F(Timing, StartingByNameIsADirectStart) {
    // Each row starts a sequence that outlasts the frames stepped here: Loops gets its count as
    // text, and 1000 turns are far from done when it is stopped by name.
    struct Case {
        const char* how;
        const char* name; // what it is stopped by
        std::function<SequenceHandle(Clocked&)> start;
    } cases[] = {
        {"directly", "Forever",
         [](Clocked& k) { return k.start_sequence(k.Forever(), "Forever"); }},
        {"by name", "Forever", [](Clocked& k) { return k.start_sequence_by_name("Forever"); }},
        {"by name with an argument", "Loops",
         [](Clocked& k) { return k.start_sequence_by_name("Loops", "1000"); }},
    };
    SceneObject* o = world().find("c");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        c->steps.clear();
        // On an inactive object nothing runs, and there is nothing to wait for.
        o->set_active(false);
        SequenceHandle h = k.start(*c);
        EXPECT_FALSE(h.running());
        o->set_active(true);
        frames(2);
        EXPECT_TRUE(c->steps.empty());
        EXPECT_EQ(world().scheduler().running_count(), 0u);

        // On an active object it runs at once, and a waiter goes on when it ends.
        h = k.start(*c);
        EXPECT_TRUE(h.running());
        c->start_sequence(c->WaitFor(h), "waiter");
        frames(2);
        c->stop_sequence(k.name);
        frames(1);
        EXPECT_FALSE(h.running());
        // Three marks from the sequence, one at its start and one in each of two frames, then the
        // waiter's single mark after the stop.
        ASSERT_EQ(c->steps.size(), 4u);
        EXPECT_EQ(c->steps.back().rfind("waited", 0), 0u) << c->steps.back();
        EXPECT_EQ(world().scheduler().running_count(), 0u);
    }
}

TEST_F(Timing, SequencesEndWithTheObjectsDeactivationAndRemoval) {
    c->start_sequence(c->Forever(), "a");
    frames(1);
    world().find("c")->set_active(false);
    // The object is inactive by now, so it is looked up with find_any. Activating it again must
    // not revive the sequence.
    world().find_any("c")->set_active(true);
    frames(2);
    EXPECT_EQ(c->steps.size(), 2u); // loop@0, loop@1: nothing after the deactivation
    c->start_sequence(c->Forever(), "b");
    world().destroy(world().find("c"));
    frames(2);
    EXPECT_EQ(world().scheduler().running_count(), 0u);
}

TEST_F(Timing, WaiterGoesOnWhenItsChildIsStopped) {
    c->start_sequence(c->Waits(), "waits");
    // About frame 33, between the child's start at 32 and its end at 47.
    run_seconds(0.55f); // inside the child's wait
    ASSERT_TRUE(c->child.running());
    c->stop_sequence("child");
    EXPECT_FALSE(c->child.running());
    frames(1);
    // Finding the text at position 0 is a prefix test, which leaves the frame number open.
    EXPECT_EQ(c->steps.back().rfind("after-child", 0), 0u);
}

TEST_F(Timing, ClocksFollowTheTimeScale) {
    frames(10);
    world().set_time_scale(0.5f);
    frames(10);
    const Time& t = world().time();
    // Ten full frames and ten at half speed add up to 15 frames of game time, while the unscaled
    // clock counts all 20.
    EXPECT_NEAR(t.now, 15 * kDt, 1e-6);
    EXPECT_NEAR(t.unscaled_now, 20 * kDt, 1e-6);
    EXPECT_FLOAT_EQ(t.delta, 0.5f * kDt);
    EXPECT_FLOAT_EQ(t.smooth_delta, 0.5f * kDt); // the last eight frames were alike
    world().set_time_scale(0);
    frames(8);
    EXPECT_EQ(t.smooth_delta, 0.0f);
    // 10 + 10 + 8: the frame count goes on at scale zero.
    EXPECT_EQ(t.frame, 28u);
}

} // namespace

namespace {

TEST_F(Timing, SameCallForTheSameMomentWaitsOnceWhileTimeStandsStill) {
    world().set_time_scale(0);
    // With game time frozen, all 100 calls fall due at the same moment, now + 0.5 s, and collapse
    // into one.
    for (int i = 0; i < 100; ++i) {
        c->invoke("Tick", 0.5f);
        frames(1);
    }
    world().set_time_scale(1);
    run_seconds(1);
    EXPECT_EQ(c->ticks.size(), 1u);
    // at time scale 1 every frame's call is its own moment
    for (int i = 0; i < 3; ++i) {
        c->invoke("Tick", 0.5f);
        frames(1);
    }
    run_seconds(1);
    // The one tick from before plus three, as game time moved on a frame between these calls.
    EXPECT_EQ(c->ticks.size(), 4u);
}

TEST_F(Timing, OperationWhoseArgumentHasNoTextFormIsAnErrorNotACrash) {
    struct Rec {
        int a = 0;
        static void describe(Describe<Rec>& d) { d.field("a", &Rec::a); }
    };
    struct Taker : Component {
        void Take(Rec) {}
        static void describe(Describe<Taker>& d) { d.op("Take", &Taker::Take); }
    };
    if (!registry().find<Taker>()) registry().add<Taker>("Taker");
    Taker* t = world().find("c")->add_component<Taker>();
    // A context that resolves no object name. Its own error text is "none", so the message checked
    // below can't have come from here.
    struct Ctx : ValueCtx {
        World* w;
        World* world() const override { return w; }
        SceneObject* resolve(std::string_view, std::string& err) const override {
            err = "none";
            return nullptr;
        }
    } ctx;
    ctx.w = &world();
    std::string words[] = {"x"};
    OpResult r = registry().find<Taker>()->find_op("Take")->call(t, words, ctx);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("cannot be written as text"), std::string::npos);
}

} // namespace
