// Files written to break the loader: each is refused whole with one message that names the
// file and the place, and none crashes, overflows the stack or is read over and over.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <stdlib.h>

#include "platform/engine/prefab.h"
#include "platform/video/video_clip.h"
#include "platform/world_setup.h"
#include "probe.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;
using ::testing::HasSubstr;

namespace {

std::string nested(const std::string& open, const std::string& close, int depth,
                   const std::string& inner) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

class HostileFiles : public WorldTest {
protected:
    HostileFiles() { register_probe_types(); }
};

TEST_F(HostileFiles, AreRefusedWithAMessageNamingFileObjectAndField) {
    load(R"({"objects": [{"name": "keep"}]})");
    const std::string deep_children =
        R"({"objects": [)" +
        nested(R"({"name": "n", "children": [)", "]}", 3000, R"({"name": "leaf"})") + "]}";
    const std::string deep_list =
        R"({"objects": [{"name": "a", "components": [{"type": "Probe", "points": )" +
        nested("[", "]", 5000, "") + "}]}]}";
    struct Case {
        std::string json;
        std::vector<std::string> message;
    } cases[] = {
        // beyond a double: the parser's own error, with where it stood
        {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "speed": 1e400}]}]})",
         {"bad.json: not valid JSON: object 'a', at 'objects/0/components/0/speed'",
          "number overflow"}},
        {R"({"objects": [{"name": "a", "position": [0, -1e999, 0]}]})",
         {"object 'a', at 'objects/0/position/1'"}},
        // a double, but beyond a float or an int
        {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "speed": 1e39}]}]})",
         {"bad.json: object 'a': component 'Probe': field 'speed': the number 1e+39 is out of "
          "range"}},
        {R"({"objects": [{"name": "a", "rotation": [0, 3e38, 1e300]}]})",
         {"object 'a': 'rotation'", "out of range"}},
        {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "counter": 18446744073709551615}]}]})",
         {"field 'counter': the integer 18446744073709551615 is out of range"}},
        {R"({"objects": [{"name": "a", "layer": 18446744073709551615}]})",
         {"'layer' must be an integer from 0 to 31"}},
        // nesting that would run a recursive reader off the end of the stack
        {deep_children,
         {"bad.json: object 'n/n/n/n", "at '...0/children/0", "nest deeper than 64 levels"}},
        {deep_list, {"object 'a', at '.../0/0/0", "nest deeper than 64 levels"}},
        {std::string(100000, '['), {"nest deeper than 64 levels"}},
        // the parser quotes the input: a short, printable part of it only
        {"{\"objects\": [\x01\x02" + std::string(5000, 'x'), {"not valid JSON"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json.substr(0, 120));
        std::string err = world().load_scene_text(c.json, "bad.json");
        for (const std::string& m : c.message) EXPECT_THAT(err, HasSubstr(m));
        EXPECT_LT(err.size(), 400u);
        for (char ch : err) EXPECT_TRUE(ch >= 32 && ch < 127) << static_cast<int>(ch);
    }
    EXPECT_NE(world().find("keep"), nullptr);
}

// A data folder of its own, for files the loader reads by name.
class DataFolder : public ::testing::Test {
protected:
    // A new folder every time, not one named after the test: ctest runs tests side by side,
    // and another build tree's suite may run the same test at the same moment.
    DataFolder() : dir_(::testing::TempDir() + "outpost_hostile_XXXXXX") {
        if (!mkdtemp(dir_.data())) throw std::runtime_error("mkdtemp " + dir_ + " failed");
        std::filesystem::create_directories(dir_ + "/prefabs");
        std::filesystem::create_directories(dir_ + "/video");
        std::filesystem::create_directories(dir_ + "/scenes");
        register_probe_types();
    }
    ~DataFolder() override { std::filesystem::remove_all(dir_); }
    void write(const std::string& file, const std::string& text) {
        std::ofstream(dir_ + "/" + file) << text;
    }
    std::unique_ptr<World> world() { return make_world(WorldConfig{1, dir_, nullptr}); }
    std::string dir_;
};

TEST_F(DataFolder, APrefabThatFailsIsReadOnceAndNamedAtEveryCopy) {
    write("prefabs/Bad.json",
          R"({"objects": [{"name": "b", "components": [{"type": "Probe", "speed": 1e400}]}]})");
    std::string copies;
    for (int i = 0; i < 50; ++i) copies += std::string(i ? "," : "") + R"({"prefab": "Bad"})";
    const std::string scene = R"({"objects": [{"name": "holder", "children": [)" + copies + "]}]}";
    auto w = world();
    std::string first = w->load_scene_text(scene, "s.json");
    EXPECT_THAT(
        first,
        HasSubstr(
            "prefabs/Bad.json: not valid JSON: object 'b', at 'objects/0/components/0/speed'"));
    EXPECT_THAT(first, ::testing::Not(HasSubstr("refers to itself")));
    // Mended on disk, it is still the failure: the file is not read again for this world.
    write("prefabs/Bad.json", R"({"objects": [{"name": "b"}]})");
    EXPECT_EQ(w->load_scene_text(scene, "s.json"), first);
    EXPECT_EQ(world()->load_scene_text(scene, "s.json"), "");
}

TEST_F(DataFolder, AClipEntryWithoutOneOfItsKeysIsRefused) {
    write("video/clips.json", R"({"NoRate": {"length": 2, "frame_count": 10}, "NotAnEntry": 3})");
    auto w = world();
    for (const char* name : {"NoRate", "NotAnEntry"}) {
        std::string err;
        EXPECT_EQ(w->assets().find<VideoClip>(name, err), nullptr);
        EXPECT_THAT(err, HasSubstr(std::string("clip '") + name + "' needs a length"));
    }
    // one entry past a double spoils the whole table
    write("video/clips.json", R"({"Fine": {"length": 1, "frame_count": 10, "frame_rate": 10},
        "Huge": {"length": 1, "frame_count": 10, "frame_rate": 1e400}})");
    std::string err;
    EXPECT_EQ(world()->assets().find<VideoClip>("Fine", err), nullptr);
    EXPECT_THAT(err, HasSubstr("video/clips.json: not valid JSON: at 'Huge/frame_rate'"));
}

} // namespace
