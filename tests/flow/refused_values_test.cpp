// Values no level can work with are refused when the scene loads, as a bad field is, and the
// console's `set` refuses them too.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "flow/LevelManager.h"
#include "flow/Wavespawner.h"
#include "platform/console/console.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;
using ::testing::HasSubstr;

namespace {

// A level scene with one spot to spoil: the test names what replaces each placeholder.
std::string level_scene(const std::string& manager, const std::string& waves,
                        const std::string& extra = "") {
    // The group's id is what EnemyPool refers to. Both manager and waves land right after a comma
    // inside a component, so pass at least one field and no leading comma. The extra text follows
    // the last object in the list, so it has to bring its own comma.
    return R"({"settings": {"navigation": {"agent_radius": 0.4}}, "objects": [
        {"name": "grp1", "id": "grp1"},
        {"name": "LevelManager", "components": [{"type": "LevelManager", )" +
           manager + R"(}]},
        {"name": "Waves", "components": [{"type": "Wavespawner", )" +
           waves + R"(}]})" + extra + "]}";
}

// The id must match the group object that level_scene puts in the scene.
const char* kPool = R"("EnemyPool": ["grp1"])";
// A rate of 1 means a wait of 1 / 1 = 1 second between spawns, which fits the clocks used here, so
// a case that keeps these waves fails for its own reason and not for the rate.
const char* kWaves =
    R"("waves": [{"name": "w", "Enemy": "SoldierRecruit", "count": 2, "rate": 1}])";

class RefusedValues : public WorldTest {};

// The control for the refusals below: the same scene builder with workable values has to load. The
// agent radius of 0.8 is exactly the limit quoted in the refusal of radius 1000, so this also
// fixes that limit as inclusive.
TEST_F(RefusedValues, AGoodLevelSceneLoads) {
    EXPECT_EQ(
        world().load_scene_text(
            level_scene(std::string(kPool) + R"(, "LevelTotalTime": 90)", kWaves,
                        R"(, {"prefab": "Soldier", "fields": {"NavAgent": {"radius": 0.8}}})"),
            "level.json"),
        "");
}

// Load checks reach across components: a wave's rate is held against the LevelManager's clock, yet
// the message blames the Wavespawner's field. With LevelTotalTime 90 the lowest rate is 1 / 90 =
// 0.011111111. Where the scene leaves the clock out, the quoted 0.05 means a default of 20, since
// 1 / 20 = 0.05, and a rate of 0.04 would wait 25 seconds.
TEST_F(RefusedValues, ValuesThatCannotWorkAreRefusedAtLoad) {
    // Copied into strings because two character pointers or literals cannot be joined with +,
    // which the cases below do to append a field.
    const std::string pool = kPool, waves = kWaves;
    struct Case {
        std::string scene;
        // A part of the expected error. Some cases spell out the path from the file name down to
        // the field, others give just the end that sets them apart.
        std::string message;
    } cases[] = {
        {level_scene(pool + R"(, "LevelTotalTime": 0)", waves),
         "level.json: object 'LevelManager': component 'LevelManager': field 'LevelTotalTime': "
         "must be above 0, got 0"},
        {level_scene(pool + R"(, "LevelTotalTime": -5)", waves),
         "field 'LevelTotalTime': must be above 0, got -5"},
        {level_scene(R"("LevelTotalTime": 9)", waves),
         "object 'LevelManager': component 'LevelManager': field 'EnemyPool': a level needs at "
         "least one enemy group"},
        {level_scene(pool, R"("waves": [])"), "object 'Waves': component 'Wavespawner': field "
                                              "'waves': a spawner needs at least one wave"},
        {level_scene(pool, R"("timeBetweenwaves": 5)"),
         "field 'waves': a spawner needs at least one wave"},
        {level_scene(pool, R"("waves": [{"Enemy": "SoldierRecruit", "count": -1, "rate": 1}])"),
         "component 'Wavespawner': field 'waves': [0]: field 'count': must be 0 or more, got -1"},
        {level_scene(pool, R"("waves": [{"Enemy": "SoldierRecruit", "count": 3, "rate": 0}])"),
         "field 'waves': [0]: field 'rate': must be above 0, got 0"},
        // a wait between spawns longer than the clock: the wave could never end in time
        {level_scene(pool + R"(, "LevelTotalTime": 90)",
                     R"("waves": [{"Enemy": "SoldierRecruit", "count": 3, "rate": 1e-38}])"),
         "object 'Waves': component 'Wavespawner': field 'waves': [0]: field 'rate': must be at "
         "least 1 / LevelTotalTime (0.011111111), so that the wait between spawns fits the level's "
         "clock, got 1e-38"},
        {level_scene(pool, R"("waves": [{"Enemy": "SoldierRecruit", "count": 1, "rate": 0.04}])"),
         "[0]: field 'rate': must be at least 1 / LevelTotalTime (0.05)"},
        {level_scene(pool, R"("waves": [{"Enemy": "FriendlyAgent", "count": 3}])"),
         "field 'Enemy': prefab 'FriendlyAgent' is not a soldier"},
        {level_scene(pool, R"("waves": [{"Enemy": null, "count": 3}])"),
         "field 'Enemy': a wave needs a soldier prefab"},
        {R"({"objects": [{"name": "LevelManager", "components": [{"type": "LevelManager", "EnemyPool": ["x"]}]},
             {"name": "x", "id": "x"}]})",
         "object 'LevelManager': component 'LevelManager': the scene has no Wavespawner"},
        {R"({"objects": [{"name": "Ads", "components": [{"type": "AdsManager", "timeToLoadAds": 0}]}]})",
         "level.json: object 'Ads': component 'AdsManager': field 'timeToLoadAds': must be above "
         "0, got 0"},
        // an agent the crowd cannot serve, on an object or inside a prefab copy
        {level_scene(pool, waves,
                     R"(, {"name": "big", "components": [{"type": "NavAgent", "radius": 1000}]})"),
         "level.json: object 'big': component 'NavAgent': field 'radius': the integer 1000 is "
         "beyond the navigation "
         "mesh's limit of 0.8"},
        {level_scene(
             pool, waves,
             R"(, {"prefab": "Soldier", "name": "tall", "fields": {"NavAgent": {"height": 7.3}}})"),
         "object 'tall': component 'NavAgent': field 'height': the number 7.3 is beyond the "
         "navigation mesh's limit of 7.2"},
        {level_scene(pool, waves,
                     R"(, {"name": "flat", "components": [{"type": "NavAgent", "height": 0}]})"),
         "object 'flat': component 'NavAgent': field 'height': must be above 0, got 0"},
    };
    // One world takes the scenes in turn, so a refused load must leave it able to judge the next
    // one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Matching a substring keeps a case independent of the path in front of its message. The
        // trace above prints the scene text, as the cases have no names.
        EXPECT_THAT(world().load_scene_text(c.scene, "level.json"), HasSubstr(c.message));
    }
}

// The lines run in order against one loaded level, and later expectations depend on what earlier
// lines stored. The clock of 30 makes the lowest rate 1 / 30 = 0.033333335, so 0.04 is taken. That
// rate then needs a clock of 1 / 0.04 = 25, so 20 is refused and exactly 25 passes. Reordering the
// lines changes the expected messages.
TEST_F(RefusedValues, SetRefusesThemTooAndTakesTheRest) {
    load(level_scene(kPool, kWaves));
    Console console(world(), stdout, stderr);
    struct Case {
        // A component type, then a field path in which a number picks a list entry: waves.0.rate
        // is the rate of the first wave. Errors from the console repeat this dotted path, while
        // load errors write the entry as [0].
        const char* line;
        const char* error; // nullptr: taken
    } cases[] = {
        {"set LevelManager LevelTotalTime 0", "field 'LevelTotalTime': must be above 0, got 0"},
        {"set LevelManager LevelTotalTime 30", nullptr},
        {"set Wavespawner waves.0.rate 0", "field 'waves.0.rate': must be above 0, got 0"},
        {"set Wavespawner waves.0.count -3", "must be 0 or more, got -3"},
        {"set Wavespawner waves.0.Enemy FriendlyAgent", "is not a soldier"},
        // a wait between spawns longer than the running level's clock, either way round
        {"set Wavespawner waves.0.rate 1e-38",
         "field 'waves.0.rate': must be at least 1 / LevelTotalTime (0.033333335), so that the "
         "wait between spawns fits the level's clock, got 1e-38"},
        {"set Wavespawner waves.0.rate 0.04", nullptr},
        {"set LevelManager LevelTotalTime 20",
         "field 'LevelTotalTime': must be at least 1 / the rate of wave 0 of the Wavespawner on "
         "'Waves' (25), so that the wait between spawns fits the level's clock, got 20"},
        {"set LevelManager LevelTotalTime 25", nullptr},
        {"set LevelManager LevelTotalTime 30", nullptr},
        {"set Wavespawner waves.0.count 0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string err;
        // The return value says whether the line was taken, and err carries the reason when it was
        // not. Both are checked, so a refusal without a message fails too.
        EXPECT_EQ(console.execute(c.line, err), c.error == nullptr);
        if (c.error) {
            EXPECT_THAT(err, HasSubstr(c.error));
        }
    }
    // The final values are those of the last lines taken: the clock went 30, 25, 30, with the
    // refused 0 and 20 leaving no mark.
    EXPECT_EQ(LevelManager::instance->LevelTotalTime, 30.0f);
    // Neither refused rate, 0 or 1e-38, was stored; the later clock change to 30 did not touch the
    // rate either.
    EXPECT_EQ(world().find_component<Wavespawner>()->waves[0].rate, 0.04f);
}

} // namespace
