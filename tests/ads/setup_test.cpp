/*
 * Checks how AdsManager sets up its ad networks and keeps ads loaded, by comparing the simulated
 * networks' journal and the log with exact lists. The rhythm behind most frame counts is this:
 * set-up happens in the first frame with a connection, the first loads follow one second later,
 * and the loaders then test again every three seconds. Since calls() and take_log() empty what
 * they return, each expectation covers only the time since the previous one, and the order of
 * statements matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "platform/prefs/prefs_store.h"

using namespace outpost;
using namespace outpost::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// All of this falls within one frame. The last line appears only on a first set-up: once the video
// network is initialized, its is_initialized test is not followed by another initialize.
const std::vector<std::string> kFirstSetUp = {
    "pelico initialize app",     "pelico banner create banner adaptive Top",
    "pelico banner load banner", "pelico interstitial create inter",
    "pelico rewarded instance",  "vantor is_initialized",
    "vantor initialize game",
};

// Each load follows a test that found nothing ready. The first rewarded test carries no id because
// no load has named one yet; later rounds show "is_loaded rewarded". The video network loads only
// after both of its placements are found not ready.
const std::vector<std::string> kFirstLoads = {
    "pelico interstitial is_loaded inter",
    "pelico interstitial load inter",
    "pelico rewarded is_loaded",
    "pelico rewarded load rewarded",
    "vantor is_ready video",
    "vantor is_ready rewardedVideo",
    "vantor is_initialized",
    "vantor load video",
    "vantor load rewardedVideo",
};

class AdsSetUp : public AdsWorld {};

TEST_F(AdsSetUp, WithoutANetworkNothingIsCalledUntilItComesThenLoadsFollowASecondLaterAndRepeat) {
    // The connection is cut before the manager exists, so not even its first frame can set
    // anything up.
    net(false);
    load_manager();
    frames(3 * kFps);
    EXPECT_THAT(calls(), IsEmpty());
    EXPECT_THAT(take_log(), IsEmpty());
    EXPECT_FALSE(AdsManager::isNetConnected);
    EXPECT_FALSE(manager().ads_initialized());

    net(true);
    frames(1);
    EXPECT_EQ(calls(), kFirstSetUp);
    EXPECT_TRUE(AdsManager::isNetConnected);
    EXPECT_TRUE(manager().ads_initialized());

    // Set-up took one frame; 59 more bring no load, and the 60th, a full second after set-up,
    // starts them all.
    frames(kFps - 1);
    EXPECT_THAT(calls(), IsEmpty());
    EXPECT_THAT(take_log(),
                ElementsAre("HandleOnBannerAdLoaded event received... Banner Is Loaded..."));
    frames(1);
    EXPECT_EQ(calls(), kFirstLoads);

    frames(kFps);
    EXPECT_THAT(
        take_log(),
        ElementsAre("HandleOnInterstitialAdLoaded event received... Interstitial Ad Loaded...",
                    "HandleRewardedAdLoaded event received"));
    // With the 60 frames before, these 119 make 179, one short of the three seconds between
    // rounds; the next frame is the 180th.
    frames(2 * kFps - 1);
    EXPECT_THAT(calls(), IsEmpty());
    frames(1); // 3 s after the first attempts: everything is loaded, so only the tests run
    EXPECT_THAT(calls(),
                ElementsAre("pelico interstitial is_loaded inter",
                            "pelico rewarded is_loaded rewarded", "vantor is_ready video"));
    // One more interval holds exactly one more round, and a round with everything loaded makes
    // three calls.
    frames(3 * kFps);
    EXPECT_EQ(calls().size(), 3u);
}

TEST_F(AdsSetUp, ADroppedConnectionStopsTheLoadersAndItsReturnSetsUpAgainWithANewBanner) {
    load_manager();
    run_seconds(2);
    // Holding on to both objects lets the test compare them after the second set-up and read the
    // old banner's state once the manager has dropped it.
    auto old_banner = manager().banner();
    auto interstitial = manager().interstitial();
    calls();

    net(false);
    frames(1);
    EXPECT_FALSE(AdsManager::isNetConnected);
    // Eight seconds would hold at least two rounds of a three-second loader, so silence shows that
    // the loaders have stopped.
    run_seconds(8);
    EXPECT_THAT(calls(), IsEmpty());

    net(true);
    frames(1);
    // Only the banner is destroyed and created anew. No line creates an interstitial, fetches the
    // rewarded instance or initializes the video network a second time.
    EXPECT_THAT(calls(), ElementsAre("pelico initialize app", "pelico banner destroy banner",
                                     "pelico banner create banner adaptive Top",
                                     "pelico banner load banner", "vantor is_initialized"));
    EXPECT_NE(manager().banner(), old_banner);
    EXPECT_TRUE(old_banner->state().released);
    EXPECT_EQ(manager().interstitial(), interstitial); // reused
    EXPECT_EQ(nets().pelico().live_banners().size(), 1u);
    EXPECT_EQ(nets().pelico().initialize_count(), 2);
    // Handlers attached again replace the first ones: one call per event.
    EXPECT_EQ(interstitial->on_closed.size(), 1u);
    EXPECT_EQ(manager().rewarded_video()->on_rewarded.size(), 1u);

    // The loaders wait their full second again after the return. The interstitial, rewarded video
    // and video placement are still loaded from before, so the round ends with its tests.
    frames(kFps - 1);
    EXPECT_THAT(loads_of(calls()), IsEmpty());
    frames(1);
    EXPECT_THAT(calls(),
                ElementsAre("pelico interstitial is_loaded inter",
                            "pelico rewarded is_loaded rewarded", "vantor is_ready video"));
}

// `stored` says whether the pref is written at all, and `value` is ignored when it is not. The
// last two fields are the static flag before the manager is created and the flag expected after
// it.
struct RemoveAdsCase {
    const char* name;
    bool stored;
    int value;
    bool removed_before;
    bool removed_after;
};

class AdsRemoveAds : public AdsWorld, public ::testing::WithParamInterface<RemoveAdsCase> {};

TEST_P(AdsRemoveAds, IsReadAtCreation) {
    const RemoveAdsCase& c = GetParam();
    // Both the pref and the flag must be in place before the load, since the manager reads the
    // pref while it is being created.
    if (c.stored) world().prefs().set("RemoveAds", c.value);
    AdsManager::isAdsRemoved = c.removed_before;
    load_manager();
    EXPECT_EQ(AdsManager::isAdsRemoved, c.removed_after);
    // An absent key is expected to exist afterwards with the value 0, while a stored value stays
    // as it was, even a 7.
    EXPECT_TRUE(world().prefs().has("RemoveAds"));
    EXPECT_EQ(world().prefs().get("RemoveAds"), c.stored ? c.value : 0);
}

// The case's name, not a dump of its bytes, in the test's listing.
void PrintTo(const RemoveAdsCase& c, std::ostream* os) { *os << c.name; }

// Absent, Zero and One start from the opposite of the expected flag, so they pass only if the
// manager writes it. The value 7 is tried from both sides to show that the flag is then left
// alone.
INSTANTIATE_TEST_SUITE_P(Values, AdsRemoveAds,
                         ::testing::Values(RemoveAdsCase{"Absent", false, 0, true, false},
                                           RemoveAdsCase{"Zero", true, 0, true, false},
                                           RemoveAdsCase{"One", true, 1, false, true},
                                           RemoveAdsCase{"OtherLeavesItOff", true, 7, false, false},
                                           RemoveAdsCase{"OtherLeavesItOn", true, 7, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsSetUp, RemovedAdsSetUpNoBannerNorInterstitialButTheRewardedVideoAndTheVideoNetwork) {
    world().prefs().set("RemoveAds", 1);
    load_manager({{"useRewardedInterstitialAd", true}});
    frames(1);
    // The complete list also shows that the rewarded interstitial, though switched on in the
    // fields, causes no call during set-up.
    EXPECT_THAT(calls(), ElementsAre("pelico initialize app", "pelico rewarded instance",
                                     "vantor is_initialized", "vantor initialize game"));
    run_seconds(2);
    EXPECT_THAT(loads_of(calls()), ElementsAre("pelico rewarded load rewarded", "vantor load video",
                                               "vantor load rewardedVideo"));
    EXPECT_EQ(manager().banner(), nullptr);
    EXPECT_EQ(manager().interstitial(), nullptr);
    EXPECT_TRUE(nets().pelico().interstitials().empty());
    EXPECT_TRUE(manager().rewarded_video()->state().loaded);
    EXPECT_THAT(take_log(), ElementsAre("HandleRewardedAdLoaded event received"));
}

// One id left empty, with what must vanish and what must carry on. `untouched` holds prefixes,
// while `loaded` holds complete journal lines.
struct EmptyIdCase {
    const char* field;
    const char* line;                   // nullptr: no line
    std::vector<std::string> untouched; // no call starts with one of these
    std::vector<std::string> loaded;    // loads that still happen
};

class AdsEmptyId : public AdsWorld, public ::testing::WithParamInterface<EmptyIdCase> {};

bool starts_any(const std::string& call, const std::vector<std::string>& prefixes) {
    // rfind with position 0 can match only at the start of the string, so a prefix further inside
    // a call does not count. An empty list gives false.
    for (const std::string& p : prefixes)
        if (call.rfind(p, 0) == 0) return true;
    return false;
}

TEST_P(AdsEmptyId, LeavesThatAdOutAtEverySetUpAndSetsUpTheOthers) {
    const EmptyIdCase& c = GetParam();
    load_manager({{c.field, ""}});
    // The log is read after a single frame, while it holds only what set-up wrote and no results
    // of loads.
    frames(1);
    if (c.line)
        EXPECT_THAT(take_log(), ElementsAre(c.line));
    else
        EXPECT_THAT(take_log(), IsEmpty());
    run_seconds(2);
    // Nothing has emptied the journal since the load, so this covers the set-up as well as the
    // first loads.
    std::vector<std::string> made = calls();
    for (const std::string& call : made) EXPECT_FALSE(starts_any(call, c.untouched)) << call;
    std::vector<std::string> loads = loads_of(made);
    for (const std::string& call : c.loaded) EXPECT_TRUE(has_line(loads, call)) << call;

    net(false);
    frames(1);
    net(true);
    // Drops what the loads logged in the meantime, leaving the coming frame's set-up as the only
    // source of lines.
    take_log();
    frames(1); // the next set-up says it again
    if (c.line)
        EXPECT_THAT(take_log(), ElementsAre(c.line));
    else
        EXPECT_THAT(take_log(), IsEmpty());
}

// The case's name, not a dump of its bytes, in the test's listing.
void PrintTo(const EmptyIdCase& c, std::ostream* os) { *os << c.field; }

// An empty VantorAdId silences that network altogether, even its is_initialized test, whereas an
// empty pelicoAppId drops only the initialize call and every ad still loads. The field names
// double as test names, which works because GoogleTest accepts letters and digits there.
INSTANTIATE_TEST_SUITE_P(
    Fields, AdsEmptyId,
    ::testing::Values(EmptyIdCase{"pelicoBannerId",
                                  "Pelico Banner ID Cannot Be Empty...",
                                  {"pelico banner"},
                                  {"pelico interstitial load inter",
                                   "pelico rewarded load rewarded", "vantor load video"}},
                      EmptyIdCase{"pelicoInterstitialId",
                                  "Pelico Interstitial ID Cannot Be Empty...",
                                  {"pelico interstitial"},
                                  {"pelico banner load banner", "pelico rewarded load rewarded",
                                   "vantor load video"}},
                      EmptyIdCase{"pelicoRewardedVideoId",
                                  "Pelico Rewarded Video ID Cannot Be Empty...",
                                  {"pelico rewarded"},
                                  {"pelico banner load banner", "pelico interstitial load inter",
                                   "vantor load video"}},
                      EmptyIdCase{"VantorAdId",
                                  nullptr,
                                  {"vantor"},
                                  {"pelico banner load banner", "pelico interstitial load inter",
                                   "pelico rewarded load rewarded"}},
                      EmptyIdCase{"pelicoAppId",
                                  nullptr,
                                  {"pelico initialize"},
                                  {"pelico banner load banner", "pelico interstitial load inter",
                                   "pelico rewarded load rewarded", "vantor load video"}}),
    [](const auto& info) { return std::string(info.param.field); });

TEST_F(AdsSetUp, ASecondManagerRemovesItselfWithItsObjectAndTheFirstKeepsItsSettings) {
    load(manager_scene({{"VantorAdId", "first"}}, "Ads"));
    AdsManager* first = &manager();
    frames(1);
    // load_scene_text returns an error text, so an empty string means success. The first manager's
    // object is still found after this load.
    ASSERT_EQ(world().load_scene_text(
                  manager_scene({{"VantorAdId", "second"}, {"testMode", true}}, "Ads 2")),
              "");
    EXPECT_EQ(AdsManager::Instance.get(), first);
    EXPECT_EQ(world().find("Ads 2"), nullptr);
    ASSERT_NE(world().find("Ads"), nullptr);
    std::vector<AdsManager*> all;
    world().find_components(all, true);
    EXPECT_EQ(all.size(), 1u);
    frames(1);
    // Had the second manager's settings been taken over, this would be "second", testMode would be
    // on and the banner id would have become "t-banner".
    EXPECT_EQ(manager().VantorAdId, "first");
    EXPECT_FALSE(manager().testMode);
    EXPECT_EQ(manager().pelicoBannerId, "banner");
}

TEST_F(AdsSetUp, TestModeUsesTheTestIdsAtEverySetUp) {
    load_manager({{"testMode", true}});
    frames(1);
    // No call in this test uses the rewarded interstitial's id, so the field itself is checked for
    // the swap.
    EXPECT_EQ(manager().pelicoRewardedInterstitialId, "t-rinter");
    EXPECT_THAT(calls(),
                ElementsAre("pelico initialize app", "pelico banner create t-banner adaptive Top",
                            "pelico banner load t-banner", "pelico interstitial create t-inter",
                            "pelico rewarded instance", "vantor is_initialized",
                            "vantor initialize game"));
    run_seconds(2);
    EXPECT_THAT(loads_of(calls()),
                ElementsAre("pelico interstitial load t-inter", "pelico rewarded load t-rewarded",
                            "vantor load video", "vantor load rewardedVideo"));
    net(false);
    frames(1);
    // The video loaded earlier can still be shown offline. Closing it asks for the next one at
    // once, and that request is the one that fails.
    manager().ShowRewardedVideoAd(RewardedAdnetwork::PelicoRewardedVideo);
    nets().sim().close_shown();
    run_seconds(1); // the close asks for a load, which fails without a network
    EXPECT_TRUE(has_line(
        take_log(), "HandleRewardedAdFailedToLoad event received with message: Network error"));
    net(true);
    run_seconds(2);
    // The journal was last emptied before the connection dropped. The first line is therefore the
    // failed offline attempt, the second comes from the new set-up and the third from the loader a
    // second later.
    EXPECT_THAT(loads_of(calls()),
                ElementsAre("pelico rewarded load t-rewarded", "pelico banner load t-banner",
                            "pelico rewarded load t-rewarded"));
    EXPECT_EQ(manager().banner()->state().unit_id, "t-banner");
}

TEST_F(AdsSetUp, AReadyVideoKeepsTheRewardedPlacementFromLoading) {
    load_manager();
    run_seconds(2);
    calls();
    manager().ShowRewardedVideoAd(RewardedAdnetwork::VantorRewardedVideo);
    EXPECT_EQ(nets().sim().shown_label(), "vantor rewardedVideo");
    // Twenty seconds hold at least six rounds. In each, the "video" placement is found ready,
    // which is enough for the loader to leave "rewardedVideo" unloaded after it was shown.
    run_seconds(20);
    vantor::Sdk& v = nets().vantor();
    EXPECT_TRUE(v.is_ready("video"));
    EXPECT_FALSE(v.is_ready("rewardedVideo"));
    // rfind gives 0 only for a call that begins with "vantor load"; the tests for readiness may
    // still appear.
    for (const std::string& c : calls()) EXPECT_NE(c.rfind("vantor load", 0), 0u) << c;
}

TEST_F(AdsSetUp, StoppedGameTimeHoldsTheLoadersWhileACloseStillLoadsAtOnce) {
    load_manager();
    run_seconds(2);
    manager().ShowInterstitialAd(InterstitialAdnetwork::PelicoInterstitial);
    ASSERT_EQ(nets().sim().shown_label(), "pelico interstitial");
    world().set_time_scale(0);
    // Discards what loading and showing wrote, so the expectations below see only the close and
    // what follows it.
    calls();
    take_log();
    run_seconds(1);
    nets().sim().close_shown();
    frames(1);
    // The close tests and reloads by itself within a frame, although game time stands still.
    EXPECT_THAT(calls(), ElementsAre("pelico interstitial is_loaded inter",
                                     "pelico interstitial load inter"));
    EXPECT_THAT(take_log(), ElementsAre("HandleOnInterstitialAdClosed event received"));
    // More than three rounds' worth of time passes without a loader's test, yet the load asked for
    // by the close completes: the simulated network does not wait for game time.
    run_seconds(10);
    EXPECT_THAT(calls(), IsEmpty());
    EXPECT_THAT(
        take_log(),
        ElementsAre("HandleOnInterstitialAdLoaded event received... Interstitial Ad Loaded..."));

    world().set_time_scale(1);
    run_seconds(3);
    EXPECT_EQ(calls().size(), 3u); // the loaders' tests resume
}

TEST_F(AdsSetUp, FailedLoadsLogTheMessageAndOnlyTheRepeatingAttemptsRetry) {
    // With no fill, the requests are made but bring no ad. The video network's failure leaves no
    // log line, hence three lines below for four kinds of ad.
    nets().sim().fill = false;
    load_manager();
    run_seconds(2);
    EXPECT_THAT(
        take_log(),
        ElementsAre("HandleOnBannerAdFailedToLoad event received with message: No fill",
                    "HandleOnInterstitialAdFailedToLoad event received with message: No fill",
                    "HandleRewardedAdFailedToLoad event received with message: No fill"));
    nets().sim().fill = true;
    calls();
    // The first attempts came about a second after the start, so the next round falls about four
    // seconds in. These three seconds run from second 2 to second 5 and contain just that one.
    run_seconds(3);
    EXPECT_THAT(loads_of(calls()),
                ElementsAre("pelico interstitial load inter", "pelico rewarded load rewarded",
                            "vantor load video", "vantor load rewardedVideo"));
    EXPECT_THAT(
        take_log(),
        ElementsAre("HandleOnInterstitialAdLoaded event received... Interstitial Ad Loaded...",
                    "HandleRewardedAdLoaded event received"));
    EXPECT_FALSE(manager().banner()->state().loaded); // no banner retry before the next set-up
}

TEST_F(AdsSetUp, EventsForAManagerThatIsGoneReachNobody) {
    load_manager();
    // That makes 61 frames: one for set-up and 60 for the wait, so the loads were requested in the
    // last of them and have not finished.
    run_seconds(1 + 1.0 / kFps); // the first loads are on their way
    take_log();
    world().destroy(&manager().object());
    run_seconds(2);
    EXPECT_THAT(take_log(), IsEmpty());
    // The loads themselves complete in the networks, so the empty log means that the events found
    // no listener, not that nothing happened.
    EXPECT_TRUE(nets().pelico().interstitials().front()->state().loaded);
    EXPECT_TRUE(nets().pelico().shared_rewarded()->state().loaded);
}

TEST_F(AdsSetUp, ThePrefabsConfigurationLoadsEveryAdType) {
    // Uses a stored scene instead of the fixture's short ids, so the test checks that ids exist
    // and ads load but compares no journal lines.
    ASSERT_EQ(world().load_scene("AdsTest"), "");
    run_seconds(2);
    // Has to stop the test when it fails, because manager() dereferences this static.
    ASSERT_TRUE(AdsManager::Instance);
    EXPECT_FALSE(manager().pelicoAppId.empty());
    EXPECT_TRUE(manager().banner()->visible());
    EXPECT_TRUE(manager().interstitial()->state().loaded);
    EXPECT_TRUE(manager().rewarded_video()->state().loaded);
    EXPECT_TRUE(nets().vantor().state().initialized);
    EXPECT_TRUE(nets().vantor().is_ready("video"));
    EXPECT_TRUE(nets().vantor().is_ready("rewardedVideo"));
    // One line each for the banner, the interstitial and the rewarded video; the video network's
    // loads write none.
    EXPECT_EQ(take_log().size(), 3u);
}

} // namespace
