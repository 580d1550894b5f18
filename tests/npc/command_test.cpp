// The player's follow/stay command with its lock, replies and joke; following; ordered
// moves and the registry's order to the followers.
#include "npc_fixture.h"

namespace outpost::testing {
namespace {

// Both slots of a reply name the same clip, so a check holds whichever slot the agent picks. The
// joke lasts 3 s, a length the joke test counts on.
class CommandTest : public NpcTest {
protected:
    void SetUp() override {
        stay = clip("stay", 0.8f);
        follow = clip("follow", 0.8f);
        joke = clip("joke", 3);
    }
    std::string friendly(const std::string& name, glm::vec3 at, const std::string& more = "") {
        return agent_entry(name, at,
                           R"("followOnUse": true, "stayFx1": "stay", "stayFx2": "stay",
                              "followFx1": "follow", "followFx2": "follow", "jokeFx": "joke")" +
                               (more.empty() ? "" : ", " + more));
    }
    AudioClipRef stay, follow, joke;
};

TEST_F(CommandTest, FollowAndStayToggleAtMostOncePerHalfSecond) {
    load_fight(friendly("F", {6, 1, 1}), {{0, 1, 0}});
    AI& f = ai("F");
    run(1);
    f.CommandNPC();
    EXPECT_TRUE(f.followPlayer);
    EXPECT_TRUE(plays(*f.vocalFx, follow));
    EXPECT_TRUE(f.turning); // turns to the player
    EXPECT_EQ(f.commandedTime, now());
    // Six frames are 0.1 s, inside the half-second lock, so the next command changes nothing. The
    // half second after that makes 0.6 s since the accepted command, and the third one toggles.
    step(6);
    f.CommandNPC(); // within the lock
    EXPECT_TRUE(f.followPlayer);
    run(0.5);
    f.CommandNPC();
    EXPECT_FALSE(f.followPlayer);
    EXPECT_TRUE(plays(*f.vocalFx, stay));
    EXPECT_EQ(f.startPosition, pos("F"));
}

TEST_F(CommandTest, OnlyACommandableFriendObeys) {
    // Each agent fails one condition: the first has followOnUse but is in faction 2, the second
    // has no followOnUse. For the first, the refusal also leaves the joke count alone.
    load_fight(friendly("Hostile", {6, 1, 1}, R"("factionNum": 2)") + "," +
                   agent_entry("Plain", {-6, 1, 1}),
               {{0, 1, -20}});
    run(1);
    ai("Hostile").CommandNPC();
    ai("Plain").CommandNPC();
    EXPECT_FALSE(ai("Hostile").followPlayer);
    EXPECT_FALSE(ai("Plain").followPlayer);
    EXPECT_EQ(ai("Hostile").jokeCount, 0);
}

TEST_F(CommandTest, JokeOnTheThirtyFourthQuickCommandSilencesReplies) {
    load_fight(friendly("F", {6, 1, 1}), {{0, 1, 0}});
    AI& f = ai("F");
    run(1);
    for (int i = 1; i <= 33; ++i) {
        f.CommandNPC();
        EXPECT_FALSE(plays(*f.vocalFx, joke)) << i;
        // The count rises with each call, even when the half-second lock refuses the toggle, as it
        // does for many of these calls 0.1 s apart.
        EXPECT_EQ(f.jokeCount, i);
        step(6);
    }
    f.CommandNPC();
    EXPECT_TRUE(plays(*f.vocalFx, joke));
    EXPECT_EQ(f.jokeCount, 0);
    EXPECT_EQ(f.jokePlaying, now());

    // While the joke plays, accepted toggles say nothing.
    float joke_end = now() + 3;
    int replies = 0;
    // Commands come 0.1 s apart, and the 0.2 s margin keeps the last one inside the joke. That
    // makes about 28 calls, too few to reach a second joke at 34.
    while (now() + 0.2f < joke_end) {
        step(6);
        bool before = f.followPlayer;
        f.CommandNPC();
        // The reply is counted right after the command and before another step, since
        // new_one_shots sees a sound only while its full length remains.
        if (f.followPlayer != before) replies += new_one_shots(*f.vocalFx);
    }
    EXPECT_EQ(replies, 0);
    run(1);
    bool before = f.followPlayer;
    f.CommandNPC();
    ASSERT_NE(f.followPlayer, before);
    EXPECT_EQ(new_one_shots(*f.vocalFx), 1);
}

TEST_F(CommandTest, APauseRestartsTheJokeCount) {
    load_fight(friendly("F", {6, 1, 1}), {{0, 1, 0}});
    AI& f = ai("F");
    run(1);
    for (int i = 0; i < 20; ++i) {
        f.CommandNPC();
        step(6);
    }
    EXPECT_EQ(f.jokeCount, 20);
    run(1);
    f.CommandNPC();
    // The command that ends a pause sets the count to 0 and is not counted itself; the first
    // command after loading gave 1 in the test above.
    EXPECT_EQ(f.jokeCount, 0);
}

TEST_F(CommandTest, FollowerRunsWalksAndStops) {
    // The low speeds stretch the walk out enough to measure. It starts 2 to 2.35 s after
    // lastRunTime, in which a run at 1 covers at most 2.35, so from about 5 away the agent is
    // still some 2.65 off when it slows down.
    load_fight(friendly("F", {12, 1, 1}, R"("runSpeed": 1, "walkSpeed": 0.25)"), {{0, 1, 0}});
    AI& f = ai("F");
    run(1);
    f.CommandNPC();
    bool ran_far = false;
    float walk_from = -1, walk_distance = 0;
    // Speed 0 ends the loop only after a walk has been seen, so standing before the first move
    // does not stop it; the cap is 20 s.
    for (int i = 0; i < 60 * 20 && !(walk_from > 0 && f.speedAmt == 0); ++i) {
        step();
        float d = glm::distance(pos("F"), player->transform().position());
        if (d > 5.3f && f.speedAmt == 1) ran_far = true;
        if (walk_from < 0 && f.speedAmt == 0.25f) {
            walk_from = now();
            walk_distance = d;
            EXPECT_GT(walk_from, f.lastRunTime + 2);
            EXPECT_LE(walk_from, f.lastRunTime + 2.35f);
        }
    }
    EXPECT_TRUE(ran_far);
    EXPECT_GT(walk_from, 0);
    EXPECT_GT(walk_distance, 2.5f);
    EXPECT_LE(walk_distance, 5.1f);
    EXPECT_EQ(f.speedAmt, 0);
    EXPECT_TRUE(f.agent->stopped);
    EXPECT_LE(glm::distance(pos("F"), player->transform().position()), 2.6f);
}

TEST_F(CommandTest, OrderedMoveRunsHomeAndACommandCancelsIt) {
    load_fight(friendly("F", {-10, 1, -10}), {{20, 1, 20}});
    AI& f = ai("F");
    run(1);
    f.GoToPosition({10, 0, -10}, true);
    EXPECT_TRUE(f.orderedMove);
    EXPECT_TRUE(f.cancelRotate);
    run(0.35);
    EXPECT_EQ(f.speedAmt, f.runSpeed);
    run(6);
    EXPECT_LE(glm::distance(pos("F"), glm::vec3(10, 0, -10)), f.pickNextDestDist);
    EXPECT_EQ(f.stepInterval, -1);
    f.CommandNPC();
    EXPECT_FALSE(f.orderedMove);
    EXPECT_TRUE(f.followPlayer);
}

TEST_F(CommandTest, SendFollowersToOrdersFollowersAndOneSpeaks) {
    AudioClipRef go = clip("go", 0.5f);
    // A will follow and B will be on an ordered move, and both take the order. Lead is left out
    // because it leads, Idle because it does neither, Enemy because of its faction.
    load_fight(friendly("A", {-6, 1, 0}, R"("moveToFx1": "go", "moveToFx2": "go")") + "," +
                   friendly("B", {-3, 1, 0}, R"("moveToFx1": "go", "moveToFx2": "go")") + "," +
                   friendly("Lead", {0, 1, 3}) + "," + friendly("Idle", {3, 1, 3}) + "," +
                   friendly("Enemy", {6, 1, 3}, R"("factionNum": 2)"),
               {{0, 1, -5}});
    step();
    ai("A").followPlayer = true;
    ai("B").orderedMove = true;
    ai("Lead").followPlayer = true;
    ai("Lead").leadPlayer = true;
    ai("Enemy").followPlayer = true;
    glm::vec3 point(5, 0, 10);
    registry->SendFollowersTo(point);
    for (const char* n : {"A", "B"}) {
        EXPECT_EQ(ai(n).startPosition, point) << n;
        EXPECT_TRUE(ai(n).orderedMove) << n;
        EXPECT_FALSE(ai(n).followPlayer) << n;
    }
    EXPECT_TRUE(ai("Lead").followPlayer);
    EXPECT_FALSE(ai("Idle").orderedMove);
    EXPECT_TRUE(ai("Enemy").followPlayer);
    EXPECT_TRUE(plays(*ai("A").vocalFx, go));
    EXPECT_EQ(ai("A").vocalFx->spatial_blend, 0);
    EXPECT_FALSE(plays(*ai("B").vocalFx, go));
    EXPECT_EQ(registry->lastFollowerOrderTime, now());
}

} // namespace
} // namespace outpost::testing
