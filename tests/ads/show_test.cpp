/*
 * Checks which ad comes up for each selector value, which calls the two ad networks get on the
 * way, and what is logged when an ad ends. Typically prepare() loads a chosen set of ads, a
 * request follows, and the shown label and recorded calls are compared. Reading calls() or
 * take_log() also empties it, so a bare call to either marks where the next expectation starts
 * counting. Two tests skip prepare() and load the manager themselves, after setting the pref or
 * the network state they are about.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdsCaller.h"
#include "ads_fixture.h"
#include "platform/prefs/prefs_store.h"

using namespace outpost;
using namespace outpost::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// What is loaded and ready when a request comes.
struct Ready {
    bool vantor = true; // the video service is initialised
    // Rows set these fields with designated initialisers, which C++ requires in declaration order,
    // so moving a field can stop a row such as {.video = false, .interstitial = false} from
    // compiling.
    bool video = true;
    bool rewardedVideo = true;
    bool interstitial = true;
    bool rewarded = true;
};

class AdsShow : public AdsWorld {
protected:
    // Sets up, stops the manager's own loaders and loads exactly what `r` asks for.
    void prepare(Ready r) {
        load_manager({{"VantorAdId", r.vantor ? "game" : ""}});
        // Invokes that the manager schedules in its first frame can be cancelled only once that
        // frame has run.
        frames(1);
        manager().cancel_invokes();
        if (r.interstitial) manager().interstitial()->load_ad({});
        if (r.rewarded) manager().rewarded_video()->load_ad({}, "rewarded");
        run_seconds(1); // the video service initialises
        if (r.video) nets().vantor().load("video");
        if (r.rewardedVideo) nets().vantor().load("rewardedVideo");
        // Time for the loads to finish; the two reads after it drop what set-up called and logged.
        run_seconds(1);
        calls();
        take_log();
    }
    std::string shown() { return nets().sim().shown_label(); }
};

// One row of the interstitial table. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores. The selector is an int so that rows can
// also pass 3 and -1.
struct InterstitialCase {
    const char* name;
    Ready ready;
    int selector;
    const char* shown; // "" when nothing shows
};

class AdsShowInterstitial : public AdsShow,
                            public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(AdsShowInterstitial, ShowsWhatTheSelectorAndTheReadyAdsGive) {
    const InterstitialCase& c = GetParam();
    prepare(c.ready);
    manager().ShowInterstitialAd(static_cast<InterstitialAdnetwork>(c.selector));
    EXPECT_EQ(shown(), c.shown);
    // The std::string makes this compare text; == between two char pointers would compare
    // addresses.
    if (std::string(c.shown) == "vantor video" && c.ready.interstitial) {
        EXPECT_TRUE(manager().interstitial()->state().loaded); // kept for a later request
    }
}

// The case's name, not a dump of its bytes, in the test's listing.
void PrintTo(const InterstitialCase& c, std::ostream* os) { *os << c.name; }

// Each row gives only what differs from everything being ready. Selector 2 shows the order of
// choice: with {} the video wins, while with {.video = false} prepare() skips that load and the
// same request gives the pelico interstitial.
INSTANTIATE_TEST_SUITE_P(
    Selectors, AdsShowInterstitial,
    ::testing::Values(
        InterstitialCase{"PelicoLoaded", {}, 0, "pelico interstitial"},
        InterstitialCase{"PelicoNotLoaded", {.interstitial = false}, 0, ""},
        InterstitialCase{"VantorReady", {}, 1, "vantor video"},
        InterstitialCase{"VantorNotReady", {.video = false}, 1, ""},
        InterstitialCase{"VantorNotInitialised", {.vantor = false}, 1, ""},
        InterstitialCase{"EitherPrefersTheVideo", {}, 2, "vantor video"},
        InterstitialCase{"EitherFallsBackToPelico", {.video = false}, 2, "pelico interstitial"},
        InterstitialCase{"EitherWithNothing", {.video = false, .interstitial = false}, 2, ""},
        InterstitialCase{"OutsideTheTableAbove", {}, 3, ""},
        InterstitialCase{"OutsideTheTableBelow", {}, -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The combined selector goes straight to is_ready, while VantorVideo asks is_initialized first;
// the exact call lists pin that difference.
TEST_F(AdsShow, EitherInterstitialAsksThePlacementWithoutTheInitialisedTest) {
    prepare({});
    manager().ShowInterstitialAd(InterstitialAdnetwork::VantorVideoOrPelicoInterstitial);
    EXPECT_THAT(calls(), ElementsAre("vantor is_ready video", "vantor show video"));
    // Long enough for the video to play out. It is then used up and not loaded again, so the next
    // request ends at is_ready with no show call.
    run_seconds(11);
    manager().ShowInterstitialAd(InterstitialAdnetwork::VantorVideo);
    EXPECT_THAT(calls(), ElementsAre("vantor is_initialized", "vantor is_ready video"));
}

struct RewardedCase {
    const char* name;
    Ready ready;
    int selector;
    const char* shown;
    const char* show_call; // the call that showed it, nullptr when none
};

class AdsShowRewarded : public AdsShow, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(AdsShowRewarded, ShowsWhatTheSelectorAndTheReadyAdsGive) {
    const RewardedCase& c = GetParam();
    prepare(c.ready);
    manager().ShowRewardedVideoAd(static_cast<RewardedAdnetwork>(c.selector));
    EXPECT_EQ(shown(), c.shown);
    std::vector<std::string> made = calls();
    // Only the last call is compared, since the questions before it depend on the selector. The
    // ASSERT ends the test before back() on an empty vector, which would be undefined.
    if (c.show_call) {
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(made.back(), c.show_call);
    }
}

// The case's name, not a dump of its bytes, in the test's listing.
void PrintTo(const RewardedCase& c, std::ostream* os) { *os << c.name; }

// Selectors 2 and 3 both show the rewarded video, but 3 passes options along, so the label is the
// same and only show_call tells them apart. Selector 1 shows nothing even with everything ready.
// When vantor is false, selector 3 goes on to pelico where 2 shows nothing.
INSTANTIATE_TEST_SUITE_P(
    Selectors, AdsShowRewarded,
    ::testing::Values(
        RewardedCase{"PelicoLoaded", {}, 0, "pelico rewarded", "pelico rewarded show rewarded"},
        RewardedCase{"PelicoNotLoaded", {.rewarded = false}, 0, "", nullptr},
        RewardedCase{"RewardedInterstitialNeverShows", {}, 1, "", nullptr},
        RewardedCase{"VantorReady", {}, 2, "vantor rewardedVideo", "vantor show rewardedVideo"},
        RewardedCase{"VantorNotReady", {.rewardedVideo = false}, 2, "", nullptr},
        RewardedCase{"VantorNotInitialised", {.vantor = false}, 2, "", nullptr},
        RewardedCase{"EitherPrefersTheVideoWithACallback",
                     {},
                     3,
                     "vantor rewardedVideo",
                     "vantor show rewardedVideo with options"},
        RewardedCase{"EitherFallsBackToPelico",
                     {.rewardedVideo = false},
                     3,
                     "pelico rewarded",
                     "pelico rewarded show rewarded"},
        RewardedCase{"EitherWithoutTheVideoService",
                     {.vantor = false},
                     3,
                     "pelico rewarded",
                     "pelico rewarded show rewarded"},
        RewardedCase{
            "EitherWithNothing", {.rewardedVideo = false, .rewarded = false}, 3, "", nullptr},
        RewardedCase{"OutsideTheTableAbove", {}, 4, "", nullptr},
        RewardedCase{"OutsideTheTableBelow", {}, -1, "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The pref is set before the manager loads. From -1 to 4 the loop takes each selector of both
// tables and a value outside them at either end.
TEST_F(AdsShow, RemovedAdsShowNothingAndAskNothing) {
    world().prefs().set("RemoveAds", 1);
    load_manager();
    // Lets the manager's own loaders run, so their calls are dropped here and the empty list below
    // speaks of the requests alone. The last line shows that RemoveAds still lets a rewarded ad
    // load.
    run_seconds(3);
    calls();
    for (int s = -1; s <= 4; ++s) {
        manager().ShowInterstitialAd(static_cast<InterstitialAdnetwork>(s));
        manager().ShowRewardedVideoAd(static_cast<RewardedAdnetwork>(s));
    }
    manager().ShowBanner();
    manager().ChangeBannerPosition(pelico::AdPosition::Bottom);
    EXPECT_THAT(calls(), IsEmpty());
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(manager().rewarded_video()->state().loaded);
}

TEST_F(AdsShow, AWatchedVideoLogsItsRewardAndPaysNothing) {
    prepare({});
    manager().ShowRewardedVideoAd(
        RewardedAdnetwork::VantorRewardedVideoOrPelicoRewardedVideoOrRewardedInterstitial);
    run_seconds(11);
    EXPECT_THAT(take_log(), ElementsAre("Video completed. User rewarded  credits."));

    // The same placement without a result callback says nothing.
    nets().vantor().load("rewardedVideo");
    // The first show used the placement up, so it is loaded again and given time to finish.
    run_seconds(1);
    manager().ShowRewardedVideoAd(RewardedAdnetwork::VantorRewardedVideo);
    run_seconds(11);
    EXPECT_THAT(take_log(), IsEmpty());

    // The pelico ad from prepare() is still unused, since both requests above took the video.
    // Sixteen seconds cover the reward, the close and the reload after it, hence three lines in
    // that order.
    manager().ShowRewardedVideoAd(RewardedAdnetwork::PelicoRewardedVideo);
    run_seconds(16);
    EXPECT_THAT(take_log(),
                ElementsAre("HandleRewardedAdRewarded event received. Give Reward To User",
                            "HandleRewardedAdClosed event received",
                            "HandleRewardedAdLoaded event received"));
    EXPECT_FALSE(world().prefs().has("TotalCurrency"));
}

TEST_F(AdsShow, AVideoClosedBeforeItsEndEarnsNoReward) {
    world().prefs().set("TotalCurrency", 120);
    prepare({});
    manager().ShowRewardedVideoAd(
        RewardedAdnetwork::VantorRewardedVideoOrPelicoRewardedVideoOrRewardedInterstitial);
    run_seconds(2);
    nets().sim().close_shown();
    run_seconds(1);
    EXPECT_THAT(take_log(), IsEmpty()); // skipped: no line

    manager().ShowRewardedVideoAd(RewardedAdnetwork::PelicoRewardedVideo);
    run_seconds(2);
    // Drops the calls of the show itself, so the list below holds only what closing sets off.
    calls();
    nets().sim().close_shown();
    // One frame is enough for the close event and the new load request, but not for that load to
    // finish, so no loaded line is expected.
    frames(1);
    EXPECT_THAT(take_log(), ElementsAre("HandleRewardedAdClosed event received"));
    EXPECT_THAT(calls(),
                ElementsAre("pelico rewarded is_loaded rewarded", "pelico rewarded load rewarded"));
    EXPECT_EQ(world().prefs().get("TotalCurrency"), 120);
}

TEST_F(AdsShow, BannerOperationsBeforeAnyBannerDoNothing) {
    // With the network off from the start no banner is made, so each operation runs with a null
    // banner().
    net(false);
    load_manager();
    frames(1);
    manager().ShowBanner();
    manager().HideBanner();
    manager().ChangeBannerPosition(pelico::AdPosition::Center);
    manager().DestroyBanner();
    EXPECT_THAT(calls(), IsEmpty());
    EXPECT_EQ(manager().banner(), nullptr);
}

TEST_F(AdsShow, BannerOperationsReachTheBannerAndAReleasedOneUntilTheNextSetUp) {
    prepare({});
    auto banner = manager().banner();
    EXPECT_TRUE(banner->visible());
    manager().ChangeBannerPosition(pelico::AdPosition::BottomRight);
    EXPECT_EQ(banner->state().position, pelico::AdPosition::BottomRight);
    // Moving the live banner leaves the manager's chosen position alone, which is why the new
    // banner at the end is back at Top.
    EXPECT_EQ(manager().selectedBannerPosition, pelico::AdPosition::Top);
    manager().HideBanner();
    EXPECT_FALSE(banner->visible());
    manager().ShowBanner();
    EXPECT_TRUE(banner->visible());
    manager().DestroyBanner();
    EXPECT_TRUE(banner->state().released);
    manager().ShowBanner(); // still goes to the released banner, which shows nothing
    EXPECT_EQ(manager().banner(), banner);
    EXPECT_FALSE(banner->visible());
    EXPECT_THAT(calls(), ElementsAre("pelico banner set_position banner BottomRight",
                                     "pelico banner hide banner", "pelico banner show banner",
                                     "pelico banner destroy banner", "pelico banner show banner"));

    // A frame offline and a frame online make the manager set up again, and that replaces the
    // released banner with a new one.
    net(false);
    frames(1);
    net(true);
    frames(1);
    EXPECT_NE(manager().banner(), banner);
    EXPECT_EQ(manager().banner()->state().position, pelico::AdPosition::Top);
}

TEST_F(AdsShow, AdsCallerShortcutsRequestTheirInterstitials) {
    load(R"({"objects": [{"name": "Caller", "components": [{"type": "AdsCaller"}]}]})");
    AdsCaller* caller = world().find("Caller")->get_component<AdsCaller>();
    caller->showpelico(); // no manager: nothing happens
    caller->showvantor();
    caller->showvantorandpelico();
    EXPECT_THAT(calls(), IsEmpty());

    prepare({});
    // prepare() has loaded again, so the pointer from the first load must not be used and a new
    // caller is made.
    caller = world().create_object("Caller")->add_component<AdsCaller>();
    caller->showpelico();
    EXPECT_THAT(calls(), ElementsAre("pelico interstitial is_loaded inter",
                                     "pelico interstitial show inter"));
    nets().sim().close_shown();
    // The shown interstitial is spent; this second lets a replacement load, which the last request
    // below relies on.
    run_seconds(1);
    calls();
    caller->showvantor();
    EXPECT_THAT(calls(),
                ElementsAre("vantor is_initialized", "vantor is_ready video", "vantor show video"));
    nets().sim().close_shown();
    frames(1);
    caller->showvantorandpelico(); // the video is used up, the interstitial loaded again
    EXPECT_THAT(calls(), ElementsAre("vantor is_ready video", "pelico interstitial is_loaded inter",
                                     "pelico interstitial show inter"));
}

} // namespace
