/*
 * Checks how an autoplay run reports itself, from the formatting of the summary line alone to
 * whole runs through run_autoplay. The runs write to the fixture's output, which is read back as a
 * transcript and compared with the returned result. One run succeeds, one has no scenes to load,
 * and one gets stuck on altered level data.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include <gtest/gtest.h>

#include "bot/Autoplay.h"
#include "bot_fixture.h"
#include "flow/LevelManager.h"
#include "platform/world_setup.h"
#include "support/temp_dir.h"

namespace outpost::testing {
namespace {

// Game time is rounded to one decimal (1234.56 gives 1234.6), and sim_fps is frames over wall
// time: 60000 / 12.5 = 4800.
TEST(Summary, HasItsFixedForm) {
    bot::AutoplayResult r;
    r.won = 7;
    r.lost = 3;
    r.coins_earned = 5125;
    r.coins_spent = 4750;
    r.guns_owned = 4;
    r.game_time = 1234.56;
    r.frames = 60000;
    r.wall_time = 12.5;
    EXPECT_EQ(bot::summary_line(r), "summary: won=7 lost=3 coins_earned=5125 coins_spent=4750 "
                                    "guns_owned=4 game_time=1234.6 wall_time=12.50 sim_fps=4800");
    // With no wall time there is nothing to divide by, so the rate must read 0; rfind picks out
    // the last field.
    r.wall_time = 0;
    EXPECT_EQ(bot::summary_line(r).substr(bot::summary_line(r).rfind(' ')), " sim_fps=0");
}

// A whole run through run_autoplay: the transcript, the tally and the summary last.
TEST_F(BotTest, ARunEndsWithTheTallyAndTheSummary) {
    bot::AutoplayOptions o;
    o.levels = 1;
    o.env = 0;
    bot::AutoplayResult r = bot::run_autoplay(world(), o, out_);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.won + r.lost, 1);
    EXPECT_GT(r.frames, 0u);
    EXPECT_EQ(r.guns_owned, 1);
    std::string t = transcript();
    ASSERT_FALSE(t.empty());
    // Searching from size - 2 skips the newline that ends the transcript and finds the one before
    // the last line. The emptiness check above keeps that subtraction from wrapping.
    std::string last = t.substr(t.rfind('\n', t.size() - 2) + 1);
    EXPECT_TRUE(std::regex_match(
        last, std::regex("summary: won=[01] lost=[01] coins_earned=[0-9]+ coins_spent=0 "
                         "guns_owned=1 game_time=[0-9]+\\.[0-9] wall_time=[0-9]+\\.[0-9]{2} "
                         "sim_fps=[0-9]+\n")))
        << last;
    EXPECT_NE(t.find("\nbattlefield 0 level 1: won "), std::string::npos) << t;
}

TEST_F(BotTest, ARunThatCannotStartSaysWhy) {
    // An empty build list leaves no scene to start from; the summary must still follow, with a
    // zero tally.
    world().set_build_list({});
    bot::AutoplayResult r = bot::run_autoplay(world(), {}, out_);
    EXPECT_NE(r.error, "");
    std::string t = transcript();
    EXPECT_NE(t.find("error: "), std::string::npos) << t;
    EXPECT_NE(t.find("summary: won=0 lost=0 "), std::string::npos);
}

// Stuck runs on mutated data said only where they stood; they now say what the game logged.
TEST_F(BotTest, AStuckRunNamesTheFirstErrorsTheGameLogged) {
    namespace fs = std::filesystem;
    // The scene is edited in a temporary copy, so the data other tests load stays as it was.
    test::TempDir temp;
    fs::path dir = fs::path(temp.path()) / "data";
    fs::copy(world().assets().data_dir(), dir, fs::copy_options::recursive);
    std::string scene;
    {
        std::ifstream in(dir / "scenes/Scene1.json");
        scene.assign(std::istreambuf_iterator<char>(in), {});
    }
    scene = std::regex_replace(scene, std::regex("\"LevelTotalTime\": [0-9.]+"),
                               "\"LevelTotalTime\": 0");
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // make_world is pointed at the directory.
    std::ofstream(dir / "scenes/Scene1.json") << scene;
    auto w = make_world(WorldConfig{1, dir.string(), nullptr});
    bot::AutoplayOptions o;
    o.levels = 1;
    o.env = 0;
    o.stuck_after = 30;
    bot::AutoplayResult r = bot::run_autoplay(*w, o, out_);
    EXPECT_EQ(
        r.error,
        "stuck on the screen 'levels of battlefield 0'; the game logged: scenes/Scene1.json: "
        "object "
        "'LevelManager': component 'LevelManager': field 'LevelTotalTime': must be above 0, got 0");
}

} // namespace
} // namespace outpost::testing
