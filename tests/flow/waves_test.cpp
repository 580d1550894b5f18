/*
 * Runs the wave spawner in scenes built by start() and measures its states against game time. A
 * wave goes from counting through Spawing to waiting, and returns to counting when a search finds
 * no enemy left; after the last wave that return leads to the level's completion instead. Tests
 * step with run_until() to a change of state, remove enemies with kill_all() and compare the
 * elapsed times within a frame or two. start() has to come first, because it loads the scene and
 * sets the spawner pointer the tests use.
 */
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "flow/GuiManager.h"
#include "flow/Wavespawner.h"
#include "flow_fixture.h"
#include "kits/npc/CharacterHealth.h"
#include "platform/prefs/prefs_store.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// One step of the world at sixty frames a second. Time checks allow one or two of these, since a
// state can change only on a frame boundary.
constexpr double kFrame = 1.0 / 60.0;

class Waves : public FlowTest {
protected:
    Waves() {
        // Stored in the constructor, before any scene is loaded, so that the name "TestEnemy" in a
        // wave can be resolved.
        put_prefab(
            world(), "TestEnemy",
            R"({"objects": [{"name": "Enemy", "tag": "Enemy", "components": [{"type": "SoldierHealth"}]}]})");
    }
    // A gameplay scene with the controller's fourteen screens, `points` spawn points at
    // x = 0, 10, 20, ... and a spawner with the given waves ("count:rate" each).
    void start(std::vector<std::pair<int, float>> waves, int points = 4, float between = 5,
               const std::string& extra_objects = "") {
        std::string objs, screens;
        // The objects end in a comma and the id lists do not: Canvas and Spawner always follow the
        // objects, while each list is closed at once. Text given as extra_objects goes in between
        // and must therefore end in a comma too.
        for (int i = 0; i < 14; ++i) {
            objs += R"({"name": "S)" + std::to_string(i) + R"(", "id": "s)" + std::to_string(i) +
                    "\"},";
            screens += std::string(i ? "," : "") + "\"s" + std::to_string(i) + "\"";
        }
        std::string point_ids;
        for (int i = 0; i < points; ++i) {
            objs += R"({"name": "P)" + std::to_string(i) + R"(", "id": "p)" + std::to_string(i) +
                    R"(", "position": [)" + std::to_string(i * 10) + ", 0, 0]},";
            point_ids += std::string(i ? "," : "") + "\"p" + std::to_string(i) + "\"";
        }
        std::string wave_list;
        for (size_t i = 0; i < waves.size(); ++i)
            wave_list += std::string(i ? "," : "") +
                         R"({"name": "w", "Enemy": "TestEnemy", "count": )" +
                         std::to_string(waves[i].first) + R"(, "rate": )" +
                         std::to_string(waves[i].second) + "}";
        load_as(
            R"({"objects": [)" + objs + extra_objects +
                R"({"name": "Canvas", "components": [{"type": "GuiManager", "uipanel": [)" +
                screens + "]}]}," +
                R"({"name": "Spawner", "components": [{"type": "Wavespawner", "Wavespwanpoint": [)" +
                point_ids + R"(], "timeBetweenwaves": )" + std::to_string(between) +
                R"(, "waves": [)" + wave_list + "]}]}]}",
            2);
        // A plain pointer into the scene just loaded; a test that calls start() again gets a new
        // spawner and must not keep the old pointer.
        spawner = world().find("Spawner")->get_component<Wavespawner>();
    }
    size_t enemies() { return world().count_with_tag("Enemy"); }
    double now() { return world().time().now; }
    // Steps until `done` holds; the game time it first held at.
    template <class F>
    double run_until(F done, double limit = 120) {
        while (!done() && now() < limit) frames(1);
        // Also reached when the limit passes without `done` holding, so callers check the state or
        // time afterwards. The limit is a point in game time, not a duration, and game time must
        // be running or the loop has no end.
        return now();
    }
    // Enemies leave at once, however a kit's soldiers take their time to go.
    void kill_all() {
        // The enemies are gathered into a list first, so that the search is over before the world
        // starts to change.
        std::vector<SceneObject*> all;
        world().find_all_with_tag("Enemy", all);
        for (SceneObject* e : all) world().destroy(e);
    }
    Wavespawner* spawner = nullptr;
};

TEST_F(Waves, AWaveSpawnsAtItsRateAfterTheCountdownAndTheNextWaitsForAnEmptyScene) {
    start({{4, 2}, {6, 2}, {8, 2}});
    EXPECT_EQ(spawner->state, SpawnState::counting);
    double started = run_until([&] { return spawner->state == SpawnState::Spawing; });
    EXPECT_NEAR(started, 5.0, 2 * kFrame);
    EXPECT_EQ(enemies(), 1u); // the first spawn comes in the frame the wave starts

    std::vector<double> spawned{started};
    double waiting = run_until([&] {
        // Notes the time whenever the count has grown, at most one entry per frame, which is
        // enough with spawns half a second apart. The list starts with the first enemy, already
        // there when the state changed.
        if (enemies() > spawned.size()) spawned.push_back(now());
        return spawner->state == SpawnState::waiting;
    });
    ASSERT_EQ(spawned.size(), 4u);
    // A rate of 2 a second means a gap of 0.5 s, so enemies two to four come 0.5, 1.0 and 1.5 s
    // after the start.
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(spawned[static_cast<size_t>(i)] - started, 0.5 * i, 1.5 * kFrame);
    // The pause follows the last enemy as well: 4 enemies at 2 a second keep the wave in Spawing
    // for 4 / 2 = 2 s, not 1.5 s.
    EXPECT_NEAR(waiting - started, 2.0, 1.5 * kFrame);
    EXPECT_EQ(spawner->nextWave, 0);

    run_seconds(3);
    EXPECT_EQ(spawner->state, SpawnState::waiting);
    kill_all();
    double killed = now();
    double counting = run_until([&] { return spawner->state == SpawnState::counting; });
    // The scene is searched about once a second and not on each frame, so the empty scene may go
    // unnoticed for up to a second plus one frame.
    EXPECT_LE(counting - killed, 1.0 + kFrame);
    EXPECT_EQ(spawner->nextWave, 1);
    EXPECT_NEAR(spawner->wavesCountDown, 5.0f, 2 * kFrame);
    double second = run_until([&] { return spawner->state == SpawnState::Spawing; });
    EXPECT_NEAR(second - counting, 5.0, 2 * kFrame);
}

TEST_F(Waves, BeatingTheLastWaveCompletesTheLevelOneSecondAfterTheSearch) {
    for (size_t count : {1u, 3u}) {
        // Completion writes these three values, so they are reset for each round; without that the
        // second round would count as a replay and pay nothing.
        prefs().set("level1", 0);
        prefs().set("ActiveLevel", 1);
        prefs().set("TotalCurrency", 0);
        // The 1.5 s between waves is longer than the 1 s until completion, so the level is won
        // before the countdown could start another wave.
        start(std::vector<std::pair<int, float>>(count, {1, 10.0f}), 4, 1.5f);
        for (size_t w = 0; w < count; ++w) {
            run_until([&] { return spawner->state == SpawnState::waiting; });
            EXPECT_NE(gui().currentpanel, 7);
            kill_all();
            double found = run_until([&] { return spawner->state == SpawnState::counting; });
            if (w + 1 < count) continue;
            // After the last wave the index stays on it instead of moving past the end: 0 for one
            // wave, 2 for three.
            EXPECT_EQ(spawner->nextWave, static_cast<int>(count) - 1);
            double complete = run_until([&] { return gui().currentpanel == 7; });
            EXPECT_NEAR(complete - found, 1.0, 1.5 * kFrame) << count << " waves";
        }
        EXPECT_EQ(world().time_scale(), 0.0f);
        EXPECT_EQ(prefs().get("level1"), 1);
        EXPECT_EQ(prefs().get("TotalCurrency"), 400);
    }
}

TEST_F(Waves, APrePlacedEnemyStillStandingKeepsTheSpawnerWaiting) {
    start({{1, 10}, {1, 10}}, 4, 5, R"({"name": "Guard", "tag": "Enemy"},)");
    run_until([&] { return spawner->state == SpawnState::waiting; });
    // Removes the spawned enemies by name. Guard has another name but the same tag, so the search
    // still finds one.
    for (auto& o : world().objects())
        if (o->name() == "Enemy") world().destroy(o.get());
    run_seconds(5);
    EXPECT_EQ(spawner->state, SpawnState::waiting);
    world().destroy(world().find("Guard"));
    // Slightly more than the one second between searches, so that one is sure to fall within it.
    run_seconds(1.05);
    EXPECT_EQ(spawner->state, SpawnState::counting);
}

TEST_F(Waves, SpawnsUseOnlyTheFirstThreePointsAndEachOfThem) {
    start({{1, 1}}, 5);
    frames(1);
    PrefabRef enemy = spawner->waves[0].Enemy;
    // Calls the spawn directly, outside a wave, to get enough random picks. Five points stand at x
    // = 0 to 40, so an enemy at 30 or 40 would reveal that the fourth or fifth had been used.
    for (int i = 0; i < 300; ++i) {
        spawner->SpawnEnenmy(enemy);
        EXPECT_GE(spawner->spawnindex, 0);
        EXPECT_LE(spawner->spawnindex, 2);
    }
    std::set<float> xs;
    for (auto& o : world().objects())
        if (o->tag() == "Enemy") xs.insert(o->transform().position().x);
    EXPECT_EQ(xs, (std::set<float>{0, 10, 20}));
}

TEST_F(Waves, NothingCountsSpawnsOrSearchesWhileGameTimeStandsStill) {
    start({{2, 2}});
    run_seconds(2);
    world().set_time_scale(0);
    float countdown = spawner->wavesCountDown;
    // Six hundred frames would be ten seconds at full speed, twice the countdown, so any counting
    // by frames instead of game time would show.
    frames(600);
    EXPECT_EQ(spawner->wavesCountDown, countdown);
    EXPECT_EQ(enemies(), 0u);
    world().set_time_scale(1);
    run_until([&] { return spawner->state == SpawnState::waiting; });
    // The scene is emptied before time is stopped, so a search would succeed at once if one took
    // place; the state must still be waiting.
    kill_all();
    world().set_time_scale(0);
    float search = spawner->searchCountDown;
    frames(600);
    EXPECT_EQ(spawner->state, SpawnState::waiting);
    EXPECT_EQ(spawner->searchCountDown, search);
}

TEST_F(Waves, AnEmptyWavePassesStraightToWaiting) {
    start({{0, 1}, {1, 1}});
    // Waits for any state but counting, so a Spawing phase lasting even one frame would be caught
    // by the check below.
    run_until([&] { return spawner->state != SpawnState::counting; });
    EXPECT_EQ(spawner->state, SpawnState::waiting);
    EXPECT_EQ(enemies(), 0u);
}

TEST_F(Waves, AWaveStartedByItsNumberRunsAndANumberOutsideTheListDoesNothing) {
    start({{1, 1}, {3, 1}});
    frames(1);
    // The list holds waves 0 and 1, so 7 names none and the countdown goes on. The 1 then starts
    // the second wave at once, without waiting for the countdown.
    spawner->start_sequence_by_name("Spawnwave", "7");
    EXPECT_EQ(spawner->state, SpawnState::counting);
    spawner->start_sequence_by_name("Spawnwave", "1");
    EXPECT_EQ(spawner->state, SpawnState::Spawing);
    // Three enemies at 1 a second come at 0, 1 and 2 s, and waiting begins at 3 s; the extra 0.1 s
    // steps past that.
    run_seconds(3.1);
    EXPECT_EQ(enemies(), 3u);
    EXPECT_EQ(spawner->state, SpawnState::waiting);
}

} // namespace

// Hostile agents carry no "Enemy" tag: they leave the waves to start as ever, but the level
// is won only once the last of them is down too. Friends, and the dead, hold nothing up.
TEST_F(Waves, TheLastWaveWinsOnlyOnceNoHostileAgentStands) {
    prefs().set("ActiveLevel", 1);
    start({{1, 10}, {1, 10}}, 4, 1.5f, R"(
      {"name": "NPC Manager", "components": [{"type": "FactionRegistry"}]},
      {"name": "Guard", "components": [{"type": "AI", "factionNum": 2}, {"type": "CharacterHealth"}]},
      {"name": "Rogue", "components": [{"type": "AI", "factionNum": 3}, {"type": "CharacterHealth"}]},
      {"name": "Friend", "components": [{"type": "AI", "factionNum": 1}]},)");
    run_until([&] { return spawner->state == SpawnState::waiting; });
    kill_all();
    run_until([&] { return spawner->state == SpawnState::counting; });
    // Both hostile agents are still standing here, yet the second wave is next: they do not hold
    // up a wave that is not the last.
    EXPECT_EQ(spawner->nextWave, 1);
    run_until([&] { return spawner->state == SpawnState::waiting; });
    kill_all();
    // Four seconds hold several searches and the second before completion, so a win that ignored
    // the agents would have happened by now.
    run_seconds(4);
    EXPECT_EQ(spawner->state, SpawnState::waiting);
    // With Guard dead, Rogue alone must still hold the win back. Friend stays in the scene to the
    // end and must not.
    world().find("Guard")->get_component<CharacterHealth>()->Die();
    run_seconds(2.5);
    EXPECT_EQ(spawner->state, SpawnState::waiting);
    EXPECT_NE(gui().currentpanel, 7);
    world().find("Rogue")->get_component<CharacterHealth>()->Die();
    double down = now();
    double found = run_until([&] { return spawner->state == SpawnState::counting; });
    EXPECT_LE(found - down, 1.0 + kFrame);
    double complete = run_until([&] { return gui().currentpanel == 7; });
    EXPECT_NEAR(complete - found, 1.0, 1.5 * kFrame);
}
