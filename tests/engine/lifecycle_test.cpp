/*
 * Loads small scenes of trace-writing components, steps the world a frame at a time and compares
 * the ordered trace with the hooks that must have run. The trace is one list shared by the
 * components of a scene, so it shows order between objects as well as within one. Tests clear it
 * between phases, so that each check sees only what followed the last clear, and hooks run by a
 * direct call show up without a frame being stepped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "probe.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;
using ::testing::ElementsAre;

namespace {

class Lifecycle : public WorldTest {
protected:
    // The trace outlives a single test, so it is emptied here before a scene is loaded; entries
    // left by an earlier test would break the exact matches.
    Lifecycle() {
        register_probe_types();
        trace().clear();
    }
};

TEST_F(Lifecycle, HooksRunAtTheirMoments) {
    load(R"({"objects": [
        {"name": "a", "components": [{"type": "Probe", "label": "a"}]},
        {"name": "b", "components": [{"type": "Probe", "label": "b"}]}]})");
    // every creation and enable hook of the scene before any start hook
    EXPECT_THAT(trace(), ElementsAre("a.create", "a.enable", "b.create", "b.enable"));
    trace().clear();
    frames(2);
    EXPECT_THAT(trace(),
                ElementsAre("a.start", "b.start", "a.frame", "b.frame", "a.frame", "b.frame"));
    trace().clear();
    SceneObject* a = world().find("a");
    // Disabled before the frame, "a" gets no frame hook and only "b.frame" is written. Enabling it
    // again gives a second enable but no second start. Destroying it between frames takes effect
    // inside the call: disable and destroy are in the trace with no further frame stepped.
    a->get_component<Probe>()->set_enabled(false);
    frames(1);
    a->get_component<Probe>()->set_enabled(true);
    world().destroy(a);
    EXPECT_THAT(trace(), ElementsAre("a.disable", "b.frame", "a.enable", "a.disable", "a.destroy"));
}

TEST_F(Lifecycle, InactiveObjectsComeToLifeWhenFirstActivated) {
    load(R"({"objects": [
        {"name": "group", "active": false, "children": [
            {"name": "soldier", "components": [{"type": "Probe", "label": "s"}]}]}]})");
    // Under an inactive parent not even the creation hook runs, however many frames pass.
    frames(3);
    EXPECT_TRUE(trace().empty());
    // Activating the parent reaches the child: creation and enable run inside set_active, while
    // the start hook waits for the next frame.
    world().find_any("group")->set_active(true);
    EXPECT_THAT(trace(), ElementsAre("s.create", "s.enable"));
    frames(1);
    world().find("group")->set_active(false);
    EXPECT_THAT(trace(), ElementsAre("s.create", "s.enable", "s.start", "s.frame", "s.disable"));
    trace().clear();
    frames(2);
    EXPECT_TRUE(trace().empty()); // no frames while inactive
    world().find_any("group")->set_active(true);
    frames(1);
    // created and started once only
    EXPECT_THAT(trace(), ElementsAre("s.enable", "s.frame"));
}

TEST_F(Lifecycle, AnInterruptionReachesStartedEnabledComponentsOnActiveObjectsOnly) {
    load(R"({"objects": [
        {"name": "a", "components": [{"type": "Probe", "label": "a"}]},
        {"name": "off", "components": [{"type": "Probe", "label": "off"}]},
        {"name": "hidden", "components": [{"type": "Probe", "label": "hidden"}]}]})");
    trace().clear();
    world().interrupt(); // before any start: nobody has begun to play
    EXPECT_TRUE(trace().empty());
    frames(1);
    // Both have started by now, so what keeps the interruption from them is their present state:
    // one component is disabled, the other sits on an inactive object. Clearing the trace
    // afterwards drops the disable entries these two calls write.
    world().find("off")->get_component<Probe>()->set_enabled(false);
    world().find("hidden")->set_active(false);
    trace().clear();
    world().interrupt();
    EXPECT_THAT(trace(), ElementsAre("a.interrupt"));
    // between frames: nothing of a frame ran, and the clock did not move
    EXPECT_EQ(world().time().frame, 1u);
}

TEST_F(Lifecycle, RemovalIsDeferredToTheEndOfTheFrame) {
    load(R"({"objects": [{"name": "a", "components": [{"type": "Probe", "label": "a"}]}]})");
    frames(1);
    SceneObject* a = world().find("a");
    // The handle turns empty once the object is gone, which the raw pointer cannot show; after the
    // next frame "a" must not be dereferenced.
    Ref<SceneObject> handle(a);
    struct Killer : Component {
        Ref<SceneObject> victim;
        bool saw_it_after = false;
        void on_frame() override {
            if (!victim) return;
            world().destroy(victim.get());
            saw_it_after = static_cast<bool>(victim); // still there for the rest of the frame
        }
    };
    // The killer is added after "a", whose frame hook has already run when the killer's asks for
    // the removal. That is why "a.frame" is expected here, whereas an object removed before its
    // turn gets none.
    Killer* k = world().create_object("killer")->add_component<Killer>();
    k->victim = a;
    trace().clear();
    frames(1);
    EXPECT_TRUE(k->saw_it_after);
    EXPECT_FALSE(handle);
    EXPECT_EQ(world().find("a"), nullptr);
    EXPECT_THAT(trace(), ElementsAre("a.frame", "a.disable", "a.destroy"));
}

TEST_F(Lifecycle, ComponentMayRemoveItsObjectWhenCreated) {
    // Removal from inside the creation hook cuts the sequence short: no enable, start or frame
    // follows, and no disable either, since the component was never enabled. The destroy hook
    // still runs.
    load(R"({"objects": [{"name": "copy", "components": [
        {"type": "Probe", "label": "c", "destroy_self_on_create": true}]}]})");
    frames(2);
    EXPECT_EQ(world().find_any("copy"), nullptr);
    EXPECT_THAT(trace(), ElementsAre("c.create", "c.destroy"));
}

TEST_F(Lifecycle, PrefabCopiesAreReadyWhenInstantiateReturns) {
    const Prefab* p = put_prefab(world(), "thing", R"({"objects": [
        {"name": "thing", "tag": "Enemy", "components": [{"type": "Probe", "label": "t"}],
         "children": [{"name": "head", "position": [0, 1, 0]}]}]})");
    ASSERT_NE(p, nullptr);
    // The quaternion takes w first, so this is no rotation. The head's local (0, 1, 0) is then
    // simply added to the copy's (5, 0, 0), giving (5, 1, 0) before any frame has run.
    SceneObject* o = world().instantiate(*p, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_THAT(trace(), ElementsAre("t.create", "t.enable"));
    EXPECT_EQ(o->transform().position(), glm::vec3(5, 0, 0));
    EXPECT_EQ(world().find("thing/head")->transform().position(), glm::vec3(5, 1, 0));
    o->get_component<Probe>()->counter = 7; // a spawn point sets fields right after
    frames(1);
    EXPECT_THAT(trace(), ElementsAre("t.create", "t.enable", "t.start", "t.frame"));
    EXPECT_EQ(world().count_with_tag("Enemy"), 1u);
}

TEST_F(Lifecycle, FrameOrderIsFixed) {
    struct Orderly : Component {
        int frame = 0;
        void on_start() override { trace().push_back("start"); }
        void on_frame() override {
            trace().push_back("frame");
            // On its first frame the component asks for a delayed call, a sequence, a removal and
            // a scene load at once, so one trace shows how they are ordered. The zero delay still
            // falls in the same frame, after the frame hooks, and the load does not cut off that
            // call.
            if (++frame == 1) {
                invoke("Late", 0);
                start_sequence(Steps(), "steps");
                world().destroy(world().find("victim"));
                world().load_scene_text(R"({"objects": [{"name": "next"}]})", "Next");
            }
        }
        void Late() { trace().push_back("delayed"); }
        Sequence Steps() {
            co_await next_frame();
            trace().push_back("never: the load ends the sequence's scene");
        }
        // Gives the method the name under which invoke asks for it above.
        static void describe(Describe<Orderly>& d) { d.op("Late", &Orderly::Late); }
    };
    if (!registry().find<Orderly>()) registry().add<Orderly>("Orderly");
    load(R"({"objects": [{"name": "o", "components": [{"type": "Orderly"}]},
                         {"name": "victim", "components": [{"type": "Probe", "label": "v"}]}]})");
    trace().clear();
    frames(1);
    // the victim, removed by an earlier frame hook, gets no frame of its own
    EXPECT_THAT(trace(),
                ElementsAre("start", "v.start", "frame", "delayed", "v.disable", "v.destroy"));
    EXPECT_EQ(world().scene_name(), "Next");
    EXPECT_NE(world().find("next"), nullptr);
}

} // namespace
