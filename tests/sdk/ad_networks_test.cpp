/*
 * Drives simulated ad services frame by frame and checks when their events arrive, in what order
 * and with what outcome. Results of a load or a show reach the handlers only when the world is
 * stepped, so the tests make a request, step and then look at what was recorded. With the default
 * timing a load takes 0.5 s, which is 30 frames of 1/60 s, while an interstitial runs for 5 s and
 * a rewarded video for 15 s. Fill and the ad on screen belong to the simulation; reachability is
 * set on the world's app.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sdk/ad_networks.h"
#include "platform/world_setup.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class AdNetworksTest : public WorldTest {
protected:
    AdNetworks& nets() { return ad_networks(world()); }
    AdSimulation& sim() { return nets().sim(); }
    uint64_t frame() const { return world_->time().frame; }

    // Records each event of an interstitial as "what@frame".
    std::shared_ptr<pelico::InterstitialAd> watched_interstitial() {
        // The fixture is the subscriber key for all three events, so a test that wants another
        // handler beside these has to attach it under a different key.
        auto ad = nets().pelico().create_interstitial("unit");
        ad->on_loaded.attach(this, [this](pelico::InterstitialAd&, const pelico::EventArgs&) {
            events.push_back("loaded@" + std::to_string(frame()));
        });
        ad->on_failed_to_load.attach(
            this, [this](pelico::InterstitialAd&, const pelico::AdFailedToLoadEventArgs& a) {
                events.push_back("failed " + a.message);
            });
        ad->on_closed.attach(this, [this](pelico::InterstitialAd&, const pelico::EventArgs&) {
            events.push_back("closed@" + std::to_string(frame()));
        });
        return ad;
    }
    std::vector<std::string> events;
};

TEST_F(AdNetworksTest, EventsComeInALaterFrameThanTheirCauseEvenWithoutLatency) {
    sim().timing.load_latency = 0;
    auto ad = watched_interstitial();
    frames(2);
    ad->load_ad({});
    EXPECT_THAT(events, IsEmpty());
    frames(1);
    // A load asked for by a handler during the pump also waits for the next frame.
    ad->on_loaded.attach(&ad, [&](pelico::InterstitialAd& a, const pelico::EventArgs&) {
        // The limit ends the chain of reloads: the one asked for in frame 4 arrives in frame 5 as
        // the third event.
        if (events.size() < 3) a.load_ad({});
    });
    ad->load_ad({});
    frames(2);
    EXPECT_THAT(events, ElementsAre("loaded@3", "loaded@4", "loaded@5"));
}

TEST_F(AdNetworksTest, LoadsFollowTheUnscaledClockAndFailWithoutFillOrNetwork) {
    world().set_time_scale(0);
    auto ad = watched_interstitial();
    ad->load_ad({});
    // This is 29 frames, one short of the 30 a load needs, so the single step after it pins the
    // exact frame.
    run_seconds(0.5 - 1.0 / 60);
    EXPECT_THAT(events, IsEmpty());
    frames(1);
    EXPECT_THAT(events, ElementsAre("loaded@30"));
    EXPECT_TRUE(ad->state().loaded);

    events.clear();
    sim().fill = false;
    ad->load_ad({});
    run_seconds(0.5);
    sim().fill = true;
    ad->load_ad({}); // the outcome is that of the network when the load ends
    world().app().set_reachability(NetworkReachability::NotReachable);
    run_seconds(0.5);
    EXPECT_THAT(events, ElementsAre("failed No fill", "failed Network error"));
}

TEST_F(AdNetworksTest, OneFullScreenAdAtATimeClosingAtItsEndOrWhenDismissed) {
    auto ad = watched_interstitial();
    auto other = nets().pelico().create_interstitial("other");
    ad->load_ad({});
    other->load_ad({});
    run_seconds(1);
    ad->show();
    EXPECT_FALSE(ad->state().loaded); // used up
    other->show();
    EXPECT_TRUE(other->state().loaded) << "a second ad cannot cover the first";
    EXPECT_EQ(sim().shown_label(), "pelico interstitial");
    // This is frame 60, after one second of loading. The ad's 5 s are 300 more frames, so the
    // close is expected at frame 360.
    uint64_t shown_at = frame();
    run_seconds(5);
    EXPECT_THAT(events, ElementsAre("loaded@30", "closed@" + std::to_string(shown_at + 300)));
    EXPECT_EQ(sim().shown_label(), "");

    events.clear();
    other->show();
    // A dismissal is accepted once and takes effect in the next step. The second call returns
    // false because the ad is already closing, the last one because nothing is shown any more.
    EXPECT_TRUE(sim().close_shown());
    EXPECT_FALSE(sim().close_shown()) << "already closing";
    frames(1);
    EXPECT_EQ(sim().shown_label(), "");
    EXPECT_FALSE(sim().close_shown());
}

TEST_F(AdNetworksTest, ARewardedVideoRewardsOnlyWhenWatchedToItsEnd) {
    auto rv = nets().pelico().rewarded_video();
    EXPECT_EQ(rv, nets().pelico().rewarded_video()) << "one object for the application";
    rv->on_rewarded.attach(this, [this](pelico::RewardedVideoAd&, const pelico::Reward&) {
        events.push_back("reward");
    });
    rv->on_closed.attach(this, [this](pelico::RewardedVideoAd&, const pelico::EventArgs&) {
        events.push_back("closed");
    });
    rv->load_ad({}, "unit");
    run_seconds(1);
    rv->show();
    run_seconds(15);
    EXPECT_THAT(events, ElementsAre("reward", "closed"));

    events.clear();
    rv->load_ad({}, "unit");
    run_seconds(1);
    rv->show();
    // One second short of the full 15 s. The 2 s after the dismissal run past that point and show
    // that no late reward follows.
    run_seconds(14);
    sim().close_shown();
    run_seconds(2);
    EXPECT_THAT(events, ElementsAre("closed"));
}

TEST_F(AdNetworksTest, TheVideoServiceInitialisesLaterAndReportsEachShowOnce) {
    vantor::Sdk& v = nets().vantor();
    std::vector<vantor::ShowResult> results;
    // The same options go to all three shows, so the list has to grow by exactly one entry per
    // show, in the order of the shows.
    vantor::ShowOptions opts{[&](vantor::ShowResult r) { results.push_back(r); }};

    world().app().set_reachability(NetworkReachability::NotReachable);
    v.initialize("game");
    run_seconds(1);
    EXPECT_FALSE(v.is_initialized()) << "no network when it would have been ready";
    world().app().set_reachability(NetworkReachability::ViaLocalAreaNetwork);
    v.initialize("game");
    v.load("video"); // before the service is up: nothing
    // Long enough for the start-up and also for a load, had it been accepted, so a video that is
    // not ready shows that the early request was dropped.
    run_seconds(0.5);
    EXPECT_TRUE(v.is_initialized());
    EXPECT_FALSE(v.is_ready("video"));

    v.show("video", opts); // nothing ready: failed, in the next frame
    EXPECT_THAT(results, IsEmpty());
    frames(1);
    EXPECT_THAT(results, ElementsAre(vantor::ShowResult::Failed));

    v.load("video");
    v.load("rewardedVideo");
    run_seconds(0.5);
    v.show("video", opts);
    EXPECT_FALSE(v.is_ready("video"));
    // The first video runs its full 10 s and finishes, which frees the screen for the second; that
    // one is closed after 3 s and counts as skipped.
    run_seconds(10);
    v.show("rewardedVideo", opts);
    run_seconds(3);
    sim().close_shown();
    frames(1);
    EXPECT_THAT(results, ElementsAre(vantor::ShowResult::Failed, vantor::ShowResult::Finished,
                                     vantor::ShowResult::Skipped));
}

TEST_F(AdNetworksTest, EachWorldHasNetworksOfItsOwn) {
    auto other = make_world();
    EXPECT_NE(&ad_networks(*other), &nets());
    // Were the simulation shared between worlds, the load below would fail for want of fill
    // instead of arriving at frame 30.
    ad_networks(*other).sim().fill = false;
    auto ad = watched_interstitial();
    ad->load_ad({});
    run_seconds(1);
    EXPECT_THAT(events, ElementsAre("loaded@30"));
    EXPECT_TRUE(ad_networks(*other).pelico().interstitials().empty());
}

TEST_F(AdNetworksTest, AttachingAgainReplacesTheSubscribersHandler) {
    auto ad = watched_interstitial();
    int second = 0;
    // Same subscriber and same event, so this takes the place of the recording handler: one
    // handler remains, the counter reaches 1 and events stays empty.
    ad->on_loaded.attach(this,
                         [&](pelico::InterstitialAd&, const pelico::EventArgs&) { ++second; });
    EXPECT_EQ(ad->on_loaded.size(), 1u);
    ad->load_ad({});
    run_seconds(1);
    EXPECT_EQ(second, 1);
    EXPECT_THAT(events, IsEmpty());
}

} // namespace
