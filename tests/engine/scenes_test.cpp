/*
 * Checks how scene text becomes objects, how faulty text is refused, and when a requested load
 * takes effect. Most tests give JSON to the fixture's world and look at the objects or the
 * returned error, where an empty string means success. Tests of asynchronous loads and build lists
 * need files, so they write a temporary data folder and run a world of their own on it. A load
 * asked for inside a frame waits for the end of that frame, and a failed one must leave the
 * running scene as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "probe.h"
#include "support/temp_dir.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Worlds built inside a test are stepped by hand, a sixtieth of a second at a time.
constexpr double kDt = 1.0 / 60.0;

class Scenes : public WorldTest {
protected:
    Scenes() {
        register_probe_types();
        trace().clear();
    }
    // The second argument is the name that error messages put in front, as in "bad.json: object
    // 'a': ...".
    std::string error_of(const std::string& json) { return world().load_scene_text(json, "bad.json"); }
};

TEST_F(Scenes, FieldsAndReferencesAreRead) {
    load(R"({"objects": [
        {"name": "a", "id": "a", "components": [{"type": "Probe", "label": "x", "counter": 3, "speed": 1.5,
            "other": "b", "points": ["b", "c"]}]},
        {"name": "b", "id": "b", "position": [1, 2, 3]},
        {"name": "c", "id": "c", "rotation": [0, 90, 0]}]})");
    Probe* p = world().find("a")->get_component<Probe>();
    EXPECT_EQ(p->label, "x");
    EXPECT_EQ(p->counter, 3);
    // 1.5 has an exact binary form, so plain equality holds here.
    EXPECT_EQ(p->speed, 1.5f);
    // The text "b" is matched against ids, and the field's type decides what is stored: the object
    // itself here, its Transform in points.
    EXPECT_EQ(p->other.get(), world().find("b"));
    ASSERT_EQ(p->points.size(), 2u);
    EXPECT_EQ(p->points[0]->position(), glm::vec3(1, 2, 3));
    // A turn of 90 degrees about y swings forward from +z to +x. The sine and cosine are rounded,
    // hence the tolerance.
    EXPECT_NEAR(p->points[1]->forward().x, 1.0f, 1e-6f);
}

TEST_F(Scenes, BadFilesNameTheFileObjectAndFieldAndLoadNothing) {
    load(R"({"objects": [{"name": "keep", "components": [{"type": "Probe", "label": "k"}]}]})");
    // Drops the create and enable entries of "keep", so that anything in the trace afterwards was
    // caused by a refused load.
    trace().clear();
    struct Case {
        const char* json;
        // Only a part of the error has to match, so some cases leave out the file and object in
        // front. Nested objects are named by their path, as in 'a/b', and list items by an index
        // from zero, as in [1].
        const char* message;
    } cases[] = {
        {R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})",
         "bad.json: object 'a': unknown component 'Nope'"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "lable": "x"}]}]})",
         "bad.json: object 'a': component 'Probe': unknown field 'lable'"},
        {R"({"objects": [{"name": "a", "children": [{"name": "b", "components": [{"type": "Probe", "counter": "3"}]}]}]})",
         "bad.json: object 'a/b': component 'Probe': field 'counter': expected an integer, got the string \"3\""},
        {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "counter": 2.5}]}]})",
         "field 'counter': expected an integer, got the number 2.5"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "other": "ghost"}]}]})",
         "bad.json: object 'a': component 'Probe': field 'other': dangling reference 'ghost'"},
        {R"({"objects": [{"name": "a", "id": "x", "components": [{"type": "Probe", "points": ["x", "y"]}]}]})",
         "field 'points': [1]: dangling reference 'y'"},
        {R"({"objects": [{"name": "a", "layer": 40}]})", "bad.json: object 'a': 'layer' must be an integer from 0 to 31"},
        {R"({"objects": [{"name": "a", "positon": [0, 0, 0]}]})", "bad.json: object 'a': unknown key 'positon'"},
        {R"({"objects": [{"name": "a", "id": "d"}, {"name": "b", "id": "d"}]})", "the id 'd' is used twice"},
        {R"({"objects": [{"components": []}]})", "has no name"},
        {R"({"objects": [ {"name": "a"} )", "bad.json: not valid JSON"},
        {R"([1, 2])", "bad.json: the file must hold a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_THAT(error_of(c.json), HasSubstr(c.message));
    }
    // the running scene was never touched
    EXPECT_TRUE(trace().empty());
    EXPECT_NE(world().find("keep"), nullptr);
    // "Test" is the name given by the fixture's load. A refused file must not leave its own name
    // behind.
    EXPECT_EQ(world().scene_name(), "Test");
}

TEST_F(Scenes, ComponentReferenceMustFindItsType) {
    // The reference is to a component, while the scene text can only give an object's id, so the
    // loader has to look for a Probe on the object it finds.
    struct Holder : Component {
        Ref<Probe> probe;
        static void describe(Describe<Holder>& d) { d.field("probe", &Holder::probe); }
    };
    if (!registry().find<Holder>()) registry().add<Holder>("Holder");
    // The id 'a' exists, but its object holds only a Holder, so the message speaks of a missing
    // Probe and not of a dangling reference.
    EXPECT_THAT(error_of(R"({"objects": [{"name": "a", "id": "a", "components": [{"type": "Holder", "probe": "a"}]}]})"),
                HasSubstr("field 'probe': object 'a' has no Probe"));
    // "b" is referred to before it appears in the file, so references can be resolved only once
    // all objects are known.
    load(R"({"objects": [{"name": "a", "id": "a", "components": [{"type": "Holder", "probe": "b"}]},
                         {"name": "b", "id": "b", "components": [{"type": "Probe"}]}]})");
    EXPECT_EQ(world().find("a")->get_component<Holder>()->probe.get(), world().find("b")->get_component<Probe>());
}

TEST_F(Scenes, LoadReplacesEverythingButKeptObjects) {
    load(R"({"objects": [{"name": "old", "components": [{"type": "Probe", "label": "old"}]},
                         {"name": "kept", "components": [{"type": "Probe", "label": "kept"}]}]})");
    // Must come before the second load, which removes every object not marked this way.
    world().keep_across_loads(world().find("kept"));
    frames(1);
    trace().clear();
    load(R"({"objects": [{"name": "new", "components": [{"type": "Probe", "label": "new"}]}]})");
    // The old scene is torn down before the new one is created. Nothing from "kept" appears, so it
    // is neither disabled nor created again.
    EXPECT_THAT(trace(), ElementsAre("old.disable", "old.destroy", "new.create", "new.enable"));
    EXPECT_NE(world().find("kept"), nullptr);
    EXPECT_EQ(world().find("old"), nullptr);
}

TEST_F(Scenes, AsynchronousLoadIsDoneInALaterFrameAlsoAtTimeScaleZero) {
    struct Loader : Component {
        SceneLoad op;
        std::vector<int> seen;
        Sequence Load() {
            op = world().load_scene_async("Target");
            // The sequence polls once per frame and belongs to the scene that the load replaces,
            // so it is dropped at the co_await and does not see the load finish.
            while (!op.done()) {
                seen.push_back(static_cast<int>(world().time().frame));
                co_await next_frame();
            }
            seen.push_back(-1); // never: the load replaces this sequence's scene
        }
    };
    // a scene file on disk is what an asynchronous load reads; write one for this test
    test::TempDir temp;
    std::string dir = temp.path();
    std::filesystem::create_directories(dir + "/scenes");
    std::ofstream(dir + "/scenes/Target.json") << R"({"objects": [{"name": "arrived"}]})";
    // The data folder is fixed when a world is made, so the fixture's world cannot be used here.
    World w(WorldConfig{1, dir, nullptr});
    // The folder has no scenes/build.json. Giving the list by hand is what makes the scene index 0
    // below.
    w.set_build_list({"Target"});
    SceneObject* o = w.create_object("loader");
    Loader* l = o->add_component<Loader>();
    // With scaled time standing still, a load that waited for game time to pass would never
    // finish.
    w.set_time_scale(0);
    w.step(kDt);
    l->start_sequence(l->Load(), "load");
    // The load has been asked for but not carried out: the scene's name changes only in the step
    // that follows.
    EXPECT_EQ(w.scene_name(), "");
    w.step(kDt);
    EXPECT_NE(w.find("arrived"), nullptr);
    EXPECT_EQ(w.scene_name(), "Target");
    EXPECT_EQ(w.scene_index(), 0);
    // The clock restarts with the new scene, and at time scale zero nothing has been added to it.
    EXPECT_EQ(w.time().since_level_load, 0.0);
}

TEST_F(Scenes, ALoadReplacedByALaterOneIsDoneWithAnError) {
    // Runs what it is given in its next frame hook.
    struct Asker : Component {
        std::function<void()> ask;
        void on_frame() override {
            // The function is taken out before it is called, so a later frame hook finds nothing
            // to run and the loads are asked for once.
            if (ask) std::exchange(ask, nullptr)();
        }
    };
    test::TempDir temp;
    std::string dir = temp.path();
    std::filesystem::create_directories(dir + "/scenes");
    std::ofstream(dir + "/scenes/First.json") << R"({"objects": [{"name": "first"}]})";
    std::ofstream(dir + "/scenes/Second.json") << R"({"objects": [{"name": "second"}]})";
    struct Case {
        const char* how;
        bool in_frame; // both asked for in one frame hook, else between frames
        // An empty SceneLoad converts to false, which is how the checks below know that a plain
        // load has no handle to look at.
        std::function<SceneLoad(World&)> later; // an empty SceneLoad for a plain load
    } cases[] = {
        {"async between frames", false, [](World& w) { return w.load_scene_async("Second"); }},
        {"async in a frame", true, [](World& w) { return w.load_scene_async("Second"); }},
        {"plain in a frame", true,
         [](World& w) {
             // A plain load inside a frame can return only what is known at that point. The empty
             // string says that the scene was found, not that it is in place.
             EXPECT_EQ(w.load_scene("Second"), "");
             return SceneLoad{};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        World w(WorldConfig{1, dir, nullptr});
        CaptureLogSink log;
        w.log().add_sink(&log);
        SceneObject* o = w.create_object("asker");
        Asker* asker = o->add_component<Asker>();
        SceneLoad first, later;
        // Captures by reference, so the handles filled in during a frame hook are the ones checked
        // below. They live in the loop body and outlast both steps.
        auto ask_both = [&] {
            first = w.load_scene_async("First");
            later = c.later(w);
        };
        // The same two requests are made either inside the asker's frame hook or directly, before
        // any step, since loads are queued in both situations.
        if (c.in_frame)
            asker->ask = ask_both;
        else
            ask_both();
        w.step(kDt);
        w.step(kDt);
        EXPECT_TRUE(first.done());
        // The abandoned load counts as done, so code polling it does not wait forever, and its
        // error names both scenes.
        EXPECT_THAT(first.error(), HasSubstr("'First'"));
        EXPECT_THAT(first.error(), HasSubstr("replaced by a later load of 'Second'"));
        if (later) {
            EXPECT_TRUE(later.done());
            EXPECT_EQ(later.error(), "");
        }
        EXPECT_EQ(w.scene_name(), "Second");
        EXPECT_NE(w.find("second"), nullptr);
        EXPECT_EQ(w.find("first"), nullptr);
        // Exactly one line: the replaced load is reported once, and the load that took its place
        // reports nothing.
        EXPECT_THAT(log.lines(), ElementsAre("error: " + first.error()));
    }
    // A later request that cannot be carried out replaces nothing.
    World w(WorldConfig{1, dir, nullptr});
    SceneLoad first = w.load_scene_async("First");
    // There is no such scene file, so this request fails by itself and the pending load of "First"
    // still goes through.
    SceneLoad bad = w.load_scene_async("Nowhere");
    w.step(kDt);
    EXPECT_TRUE(bad.done());
    EXPECT_THAT(bad.error(), HasSubstr("no scene called 'Nowhere'"));
    EXPECT_TRUE(first.done());
    EXPECT_EQ(first.error(), "");
    EXPECT_EQ(w.scene_name(), "First");
}

TEST_F(Scenes, PlainLoadDuringAFrameHappensAtItsEnd) {
    struct Switcher : Component {
        bool after = false;
        void on_frame() override {
            // Called from a frame hook, this only queues the load. The object "a" and this
            // component have to stay valid until the hook has returned.
            world().load_scene_text(R"({"objects": [{"name": "b"}]})", "B");
            after = world().find("a") != nullptr; // still the old scene for the rest of the frame
        }
    };
    load(R"({"objects": [{"name": "a"}]})");
    // The load replaces the scene that owns this component, so the pointer must not be followed
    // once the frame is over.
    Switcher* s = world().find("a")->add_component<Switcher>();
    frames(1);
    EXPECT_EQ(world().scene_name(), "B");
    EXPECT_NE(world().find("b"), nullptr);
    (void)s;
}

TEST_F(Scenes, ABuildListThatCannotBeReadIsNamedWhereAnIndexIsAskedFor) {
    test::TempDir temp;
    const std::string& root = temp.path();
    // Every folder breaks the build list at a different stage: no folder, no file, broken JSON, a
    // wrong key, a wrong entry, a wrong order. Entries count from zero, so in "menu_elsewhere"
    // entry 1 is "Target", where "MainMenu" has to stand.
    struct Case {
        const char* folder;
        const char* build_json; // nullptr: no file
        const char* message;
    } cases[] = {
        {"missing", nullptr, "data folder '"},
        {"no_file", nullptr, "scenes/build.json' cannot be read"},
        {"not_json", R"({"scenes": ["Target")", "scenes/build.json' is not valid JSON"},
        {"no_list", R"({"scene": ["Target"]})", "must hold {\"scenes\": [NAME, ...]}"},
        {"not_a_name", R"({"scenes": ["Target", 3]})", "entry 1 of \"scenes\" is not a scene name"},
        {"menu_elsewhere", R"({"scenes": ["Splash", "Target", "MainMenu"]})",
         "scenes/build.json': entry 1 of \"scenes\" must be \"MainMenu\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        std::string dir = root + "/" + c.folder;
        // For "missing" nothing is created, so the world is given a data folder that does not
        // exist.
        if (std::string(c.folder) != "missing") {
            std::filesystem::create_directories(dir + "/scenes");
            std::ofstream(dir + "/scenes/Target.json") << R"({"objects": [{"name": "arrived"}]})";
        }
        if (c.build_json) std::ofstream(dir + "/scenes/build.json") << c.build_json;
        World w(WorldConfig{1, dir, nullptr});
        CaptureLogSink log;
        w.log().add_sink(&log);
        // Making the world does not fail. The list stays empty and the reason is kept for whoever
        // asks by index.
        EXPECT_TRUE(w.build_list().empty());
        EXPECT_THAT(w.build_list_error(), HasSubstr(c.message));
        EXPECT_THAT(w.build_list_error(), HasSubstr(dir));
        EXPECT_THAT(w.load_scene(0), HasSubstr(c.message));
        // Text made of digits is taken as a build index, so "0" needs the list and fails just as
        // load_scene(0) does.
        SceneLoad op = w.load_scene_async("0");
        // No step has run: a request that cannot start is done at once, with its error in the
        // handle.
        EXPECT_TRUE(op.done());
        EXPECT_THAT(op.error(), HasSubstr(c.message));
        // Only the asynchronous request writes to the log. The plain load hands its error back and
        // leaves reporting to the caller.
        EXPECT_THAT(log.lines(), ElementsAre("error: " + op.error()));
        // Scenes are still found by name where there are any.
        if (std::filesystem::exists(dir + "/scenes/Target.json")) {
            EXPECT_EQ(w.load_scene("Target"), "");
        }
        // A list given by hand replaces the one that could not be read.
        w.set_build_list({"Target"});
        // Setting a list also clears the stored error, so a stale message cannot outlive the list
        // it was about.
        EXPECT_EQ(w.build_list_error(), "");
    }
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndChangesNothing) {
    load(R"({"objects": [{"name": "a"}]})");
    EXPECT_THAT(world().load_scene("NoSuchScene"), HasSubstr("no scene called 'NoSuchScene'"));
    // The digits are read as an index, so the message speaks of a build index and not of a scene
    // name.
    EXPECT_THAT(world().load_scene("99"), HasSubstr("no scene with build index 99"));
    // A name that climbs out of the scenes folder gets the same answer as an unknown one.
    EXPECT_THAT(world().load_scene("../etc/passwd"), HasSubstr("no scene called"));
    EXPECT_NE(world().find("a"), nullptr);
}

} // namespace

namespace {

TEST_F(Scenes, PrefabCopiesInAScene) {
    // Stores the prefab in the world under "crate", so the scenes below can refer to it without a
    // file on disk.
    put_prefab(world(), "crate", R"({"objects": [{"name": "crate", "tag": "Crate", "components": [
        {"type": "Probe", "label": "c", "counter": 1}], "children": [{"name": "lid", "position": [0, 1, 0]}]}]})");
    load(R"({"objects": [
        {"prefab": "crate", "id": "one", "position": [5, 0, 0]},
        {"prefab": "crate", "name": "big", "active": false, "fields": {"Probe": {"counter": 9, "other": "one"}},
         "children": [{"name": "sticker"}]},
        {"name": "holder", "components": [{"type": "Probe", "label": "h", "other": "one"}]}]})");
    // The first copy gives no name of its own, so it keeps the name of the prefab's root.
    SceneObject* one = world().find("crate");
    ASSERT_NE(one, nullptr);
    // The scene's position replaces the root's, and the child keeps its offset: (5, 0, 0) plus (0,
    // 1, 0) gives (5, 1, 0).
    EXPECT_EQ(world().find("crate/lid")->transform().position(), glm::vec3(5, 1, 0));
    EXPECT_EQ(one->get_component<Probe>()->counter, 1);
    // This copy is inactive, so it is looked up with find_any.
    SceneObject* big = world().find_any("big");
    ASSERT_NE(big, nullptr);
    EXPECT_FALSE(big->active_in_hierarchy());
    // "fields" is applied over the prefab's own values: 9 replaces 1 here, while the first copy
    // keeps 1.
    EXPECT_EQ(big->get_component<Probe>()->counter, 9);
    // "one" is an id of the scene and not of the prefab, so overrides are resolved against the ids
    // of the scene that holds the copy.
    EXPECT_EQ(big->get_component<Probe>()->other.get(), one);
    // Children listed beside "prefab" are added under the copy's root.
    EXPECT_NE(world().find_any("big/sticker"), nullptr);
    EXPECT_EQ(world().find("holder")->get_component<Probe>()->other.get(), one);
    // only the active copy came to life
    EXPECT_THAT(trace(), ElementsAre("c.create", "c.enable", "h.create", "h.enable"));
}

TEST_F(Scenes, BadPrefabCopies) {
    put_prefab(world(), "crate", R"({"objects": [{"name": "crate", "components": [{"type": "Probe"}]}]})");
    // The faults lie in the scene's use of the prefab: a name with no prefab behind it, an unknown
    // field, a component the root lacks, and a value of the wrong type. The last is reported under
    // 'crate', the name that the unnamed copy takes over.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"objects": [{"prefab": "nothing"}]})", "prefab 'nothing': prefabs/nothing.json cannot be read"},
        {R"({"objects": [{"prefab": "crate", "fields": {"Probe": {"lable": 1}}}]})",
         "component 'Probe': unknown field 'lable'"},
        {R"({"objects": [{"prefab": "crate", "fields": {"Text": {"text": "x"}}}]})",
         "the prefab's root has no component 'Text'"},
        {R"({"objects": [{"prefab": "crate", "fields": {"Probe": {"counter": "x"}}}]})",
         "object 'crate': component 'Probe': field 'counter': expected an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_THAT(error_of(c.json), HasSubstr(c.message));
    }
}

TEST_F(Scenes, SearchesInChildrenSkipInactiveDescendantsButNeverTheObjectItself) {
    load(R"({"objects": [{"name": "root", "components": [{"type": "Probe", "label": "r"}], "children": [
        {"name": "on", "components": [{"type": "Probe", "label": "on"}]},
        {"name": "off", "active": false, "components": [{"type": "Probe", "label": "off"}], "children": [
            {"name": "deep", "components": [{"type": "Probe", "label": "deep"}]}]}]}]})");
    // Keeps the order in which the search finds components, so the checks cover order as well as
    // membership: a parent comes before its children.
    auto labels = [](const SceneObject* o, bool include_inactive) {
        std::vector<Probe*> found;
        o->get_components_in_children<Probe>(found, include_inactive);
        std::vector<std::string> out;
        for (Probe* p : found) out.push_back(p->label);
        return out;
    };
    const SceneObject* root = world().find("root");
    const SceneObject* off = world().find_any("root/off");
    EXPECT_THAT(labels(root, false), ElementsAre("r", "on"));
    EXPECT_THAT(labels(root, true), ElementsAre("r", "on", "off", "deep"));
    // The starting object is counted although it is inactive. "deep" is skipped although its own
    // flag was never cleared, because an inactive parent makes it inactive too.
    EXPECT_THAT(labels(off, false), ElementsAre("off"));
    EXPECT_THAT(labels(off, true), ElementsAre("off", "deep"));
    EXPECT_EQ(off->get_component_in_children<Probe>()->label, "off");
    // Started from "deep" itself, the search does find it, so the exception for the starting
    // object also covers one that is inactive only through its parent.
    EXPECT_EQ(world().find_any("root/off/deep")->get_component_in_children<Probe>()->label, "deep");
}

} // namespace
