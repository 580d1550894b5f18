// Data that comes later: files of an expected package read as not here yet (a failure that
// does not stick), and an asynchronous scene load waits for its packages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/packages.h"
#include "platform/engine/prefab.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;
using ::testing::HasSubstr;

namespace {

// A data folder of its own: a menu and a field scene, the field's prefab.
class Packages : public ::testing::Test {
protected:
    // Clears whatever an earlier run left under the same name, then writes the files before the
    // world that reads them is made.
    Packages() {
        dir_ = std::filesystem::temp_directory_path() /
               ("outpost_packages_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        write("scenes/build.json", R"({"scenes": ["Menu", "Field"]})");
        write("scenes/Menu.json", R"({"objects": [{"name": "menu"}]})");
        write("scenes/Field.json", R"({"objects": [{"name": "field"}, {"prefab": "Crate"}]})");
        write("prefabs/Crate.json", R"({"objects": [{"name": "crate"}]})");
        WorldConfig c;
        c.data_dir = dir_.string();
        world_ = std::make_unique<World>(c);
    }
    ~Packages() override { std::filesystem::remove_all(dir_); }
    // Makes the parent folders as needed and replaces a file that is already there, which lets a
    // test spoil one of the fixture's files.
    void write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((dir_ / rel).parent_path());
        std::ofstream(dir_ / rel) << text;
    }
    // Both files are on disk all along; only these expectations make them count as not here. Since
    // "field" needs "common", its scene stays awaited until both packages have arrived, in either
    // order.
    void expect_field() {
        world_->assets().expect_package("common", {"prefabs/Crate.json"});
        world_->assets().expect_package("field", {"scenes/Field.json"}, {"common"});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->step(1.0 / 60);
    }
    std::filesystem::path dir_;
    std::unique_ptr<World> world_;
};

TEST_F(Packages, AFileNotHereYetIsNotAFailureThatSticks) {
    expect_field();
    Assets& a = world_->assets();
    std::string text, err;
    EXPECT_FALSE(a.read_file("prefabs/Crate.json", text, err));
    EXPECT_THAT(err, HasSubstr("has not arrived yet"));
    EXPECT_THAT(err, HasSubstr("common"));
    EXPECT_EQ(a.awaited_reads(), 1u);
    // Emptied so that the message checked next can only come from the prefab lookup. This lookup
    // fails too, yet the same one succeeds at the end of the test, so a missing package must not
    // be remembered the way a broken prefab file is.
    err.clear();
    EXPECT_EQ(a.find<Prefab>("Crate", err), nullptr);
    EXPECT_THAT(err, HasSubstr("has not arrived yet"));
    // files of no package, and the scene of one whose own files are in but not what it needs
    EXPECT_EQ(a.awaited("scenes/Menu.json"), nullptr);
    a.package_arrived("field");
    // The answer is the name of a package still being waited for, or null when nothing is. With
    // "field" in, its scene now waits for "common"; the null check guards the dereference that
    // follows.
    ASSERT_NE(a.awaited("scenes/Field.json"), nullptr);
    EXPECT_EQ(*a.awaited("scenes/Field.json"), "common");
    a.package_arrived("common");
    EXPECT_EQ(a.awaited("scenes/Field.json"), nullptr);
    err.clear();
    EXPECT_NE(a.find<Prefab>("Crate", err), nullptr) << err;
}

TEST_F(Packages, AnAsynchronousLoadWaitsForItsPackagesAndAPlainOneSaysWhy) {
    expect_field();
    ASSERT_EQ(world_->load_scene("Menu"), "");
    // The plain load fails at once with the reason and leaves the current scene standing.
    EXPECT_THAT(world_->load_scene("Field"), HasSubstr("has not arrived yet"));
    EXPECT_EQ(world_->scene_name(), "Menu");
    SceneLoad load = world_->load_scene_async("Field");
    frames(30);
    EXPECT_FALSE(load.done());
    EXPECT_EQ(world_->scene_name(), "Menu");
    world_->assets().package_arrived("field");
    frames(5);
    EXPECT_FALSE(load.done()); // its prefab has not come
    world_->assets().package_arrived("common");
    // One frame after the last arrival is enough for the waiting load to finish.
    frames(1);
    EXPECT_TRUE(load.done());
    EXPECT_EQ(load.error(), "");
    EXPECT_EQ(world_->scene_name(), "Field");
    EXPECT_NE(world_->find("crate"), nullptr);
}

TEST_F(Packages, AWaitingLoadThatCannotBeReadInTheEndSaysWhy) {
    expect_field();
    // The broken text goes unnoticed while the package is awaited: the load just stays pending.
    // Once both packages are in, the load ends as done with an error, so done alone does not mean
    // success.
    write("scenes/Field.json", "{broken");
    SceneLoad load = world_->load_scene_async("Field");
    frames(2);
    EXPECT_FALSE(load.done());
    world_->assets().package_arrived("field");
    world_->assets().package_arrived("common");
    frames(1);
    EXPECT_TRUE(load.done());
    EXPECT_NE(load.error(), "");
}

TEST_F(Packages, TheListExpectsEveryLaterPackageNotHereAlready) {
    const char* list = R"({"first": "menu", "packages": {
        "menu": {"files": ["scenes/Menu.json"], "needs": []},
        "common": {"files": ["prefabs/Crate.json"], "needs": []},
        "field": {"files": ["scenes/Field.json"], "needs": ["common"]}}})";
    std::string err;
    // The callback says which packages are here already, in this case "common". Only "field" is
    // left to expect, and its scene waits for "field" itself because its need is already met.
    ASSERT_TRUE(expect_later_packages(
        world_->assets(), list, [](std::string_view p) { return p == "common"; }, err))
        << err;
    Assets& a = world_->assets();
    EXPECT_EQ(a.awaited("scenes/Menu.json"), nullptr);   // the first is always here
    EXPECT_EQ(a.awaited("prefabs/Crate.json"), nullptr); // came before the game asked
    ASSERT_NE(a.awaited("scenes/Field.json"), nullptr);
    EXPECT_EQ(*a.awaited("scenes/Field.json"), "field");
    // In turn: empty text, an array at the top, no packages, a file that is not a string, and
    // needs that are not a list.
    for (const char* bad :
         {"", "[]", R"({"first": "menu"})",
          R"({"first": "menu", "packages": {"x": {"files": [1]}}})",
          R"({"first": "menu", "packages": {"x": {"files": [], "needs": "y"}}})"}) {
        err.clear();
        // A new Assets each time, because the world's own already awaits the field scene and would
        // fail the last check.
        Assets fresh(dir_.string(), nullptr);
        EXPECT_FALSE(expect_later_packages(fresh, bad, nullptr, err)) << bad;
        EXPECT_FALSE(err.empty()) << bad;
        EXPECT_EQ(fresh.awaited("scenes/Field.json"), nullptr) << bad;
    }
}

} // namespace
