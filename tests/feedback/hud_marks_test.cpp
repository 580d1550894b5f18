// The HUD's marks of the fight: where a hit on the player came from, and a kill confirmed.
#include <gtest/gtest.h>

#include "feedback/HitDirection.h"
#include "platform/visual/combat_traces.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// With eight marks each way covers 45 degrees centred on its direction, so a source need not lie
// exactly on an axis to get that axis's mark.
TEST(HitWay, CountsClockwiseFromAheadOverTheGround) {
    glm::vec3 eye{0, 1.6f, 0}, ahead{0, 0, 1};
    struct Case {
        glm::vec3 source;
        int way;
    };
    // The last two sources lie about 5.7 degrees either side of ahead and both give 0, which fails
    // if a sector begins at its direction instead of being centred on it. The heights of 5 and 9
    // must not change the way.
    const Case cases[] = {{{0, 0, 10}, 0},  {{10, 0, 10}, 1}, {{10, 5, 0}, 2},  {{5, 0, -5}, 3},
                          {{0, 9, -10}, 4}, {{-5, 0, -5}, 5}, {{-10, 0, 0}, 6}, {{-7, 0, 7}, 7},
                          {{1, 0, 10}, 0},  {{-1, 0, 10}, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(hit_way(eye, ahead, c.source, 8), c.way)
            << c.source.x << " " << c.source.y << " " << c.source.z;
    // turned to face +x, a source at +z is on the left
    EXPECT_EQ(hit_way(eye, {1, 0, 0}, {0, 0, 10}, 8), 6);
    // nowhere to point: ahead
    EXPECT_EQ(hit_way(eye, ahead, eye, 8), 0);
}

// The order of Marks is the way number, so m3 has to be the mark for way 3. All marks start
// inactive, and the camera stands at x 0, z 0, from which the tests measure their sources.
const char* kHud = R"({"objects": [
  {"name": "Eye", "tag": "MainCamera", "position": [0, 1.6, 0], "components": [{"type": "Camera"}]},
  {"name": "Hud", "components": [
    {"type": "HitDirection", "Marks": ["m0", "m1", "m2", "m3", "m4", "m5", "m6", "m7"]},
    {"type": "KillConfirm", "Mark": "kill"}], "children": [
    {"name": "M0", "id": "m0", "active": false}, {"name": "M1", "id": "m1", "active": false},
    {"name": "M2", "id": "m2", "active": false}, {"name": "M3", "id": "m3", "active": false},
    {"name": "M4", "id": "m4", "active": false}, {"name": "M5", "id": "m5", "active": false},
    {"name": "M6", "id": "m6", "active": false}, {"name": "M7", "id": "m7", "active": false},
    {"name": "Kill", "id": "kill", "active": false}]}
]})";

class HudMarks : public WorldTest {
protected:
    CombatTraces& traces() { return *CombatTraces::of(world()); }
    // Returns the numbers of all active marks, so a mark left on by an earlier hit fails the
    // comparison as surely as a missing one.
    std::vector<int> shown() {
        std::vector<int> out;
        for (int k = 0; k < 8; ++k)
            if (world().find_any("Hud/M" + std::to_string(k))->active_self()) out.push_back(k);
        return out;
    }
    float now() { return world().time().time(); }
};

TEST_F(HudMarks, AHitShowsTheMarkTowardItsSourceForASecond) {
    load(kHud);
    frames(1);
    EXPECT_EQ(shown(), std::vector<int>{});
    // This is 135 degrees clockwise from +z, and 135 / 45 gives mark 3.
    glm::vec3 behind_right{8, 1, -8};
    traces().hurt(now(), 10, &behind_right);
    frames(1);
    EXPECT_EQ(shown(), std::vector<int>{3});
    // Only half of the first mark's second has passed, so mark 3 can be gone below only because
    // the new hit replaced it.
    run_seconds(0.5);
    glm::vec3 left{-10, 1, 0};
    traces().hurt(now(), 10, &left); // the latest hit's mark only
    frames(1);
    EXPECT_EQ(shown(), std::vector<int>{6});
    // Counted from the second hit, just past its second.
    run_seconds(1.1);
    EXPECT_EQ(shown(), std::vector<int>{});
    // a hit from nowhere in particular shows no mark
    traces().hurt(now(), 10);
    frames(1);
    EXPECT_EQ(shown(), std::vector<int>{});
}

TEST_F(HudMarks, AKillIsConfirmedForAMoment) {
    load(kHud);
    frames(1);
    EXPECT_FALSE(world().find_any("Hud/Kill")->active_self());
    traces().player_kill(now());
    frames(1);
    EXPECT_TRUE(world().find_any("Hud/Kill")->active_self());
    run_seconds(1.3);
    EXPECT_FALSE(world().find_any("Hud/Kill")->active_self());
}

} // namespace
