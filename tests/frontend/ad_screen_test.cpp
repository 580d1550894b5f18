/*
 * Tests how ads of the simulated networks appear on screen and how they share pointer input and
 * space with the game. An ad is created and loaded through its network, and after about half a
 * second of world time it can be shown; ad_screen() then describes banners, full-screen ad, close
 * button and time left for a given window. AdTouch decides whether a pointer belongs to the ad or
 * the game, and a press on the close button is carried out on the next frame. The last part of the
 * chain is the layout, which moves the interface out of a banner's way.
 */
#include <gtest/gtest.h>

#include "platform/frontend/ad_screen.h"
#include "platform/frontend/ad_touch.h"
#include "platform/sdk/ad_networks.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

constexpr glm::vec2 kWindow{1280, 720};

class AdScreenTest : public WorldTest {
protected:
    AdNetworks& nets() { return ad_networks(world()); }
    // An interstitial of 5 s on screen from now on.
    std::shared_ptr<pelico::InterstitialAd> shown_interstitial() {
        // Loading takes world time, so 0.6 s are run before show(). The closing handler counts its
        // calls, which lets tests tell one closing from none or two.
        auto ad = nets().pelico().create_interstitial("unit");
        ad->on_closed.attach(
            this, [this](pelico::InterstitialAd&, const pelico::EventArgs&) { ++closed; });
        ad->load_ad({});
        run_seconds(0.6);
        ad->show();
        return ad;
    }
    AdScreen screen(glm::vec2 window = kWindow) { return ad_screen(world(), window); }
    // True means that the ad took the event and the game must not see it; false leaves the pointer
    // to the game. The id keeps separate fingers apart.
    bool touch(int64_t id, PointerPhase phase, glm::vec2 at) {
        return touches.pointer(world(), kWindow, id, phase, at);
    }
    glm::vec2 close_point() { return screen().close.centre(); }
    int closed = 0;
    AdTouch touches;
};

TEST_F(AdScreenTest, NothingCoversTheWindowWithoutNetworksOrAds) {
    // Asked before nets() is first called in this test, so the description must also work in a
    // world whose networks nobody has used yet.
    EXPECT_FALSE(screen().full);
    EXPECT_TRUE(screen().banners.empty());
    nets();
    EXPECT_FALSE(screen().covers({640, 10}));
    EXPECT_FALSE(touch(0, PointerPhase::Down, {640, 360}));
}

TEST_F(AdScreenTest, BannersSitAtTheirPlaceOnceLoadedAndUntilHidden) {
    using P = pelico::AdPosition;
    struct Case {
        pelico::AdSize size;
        P position;
        PixelBox box; // at 1280 x 720, where one unit is one pixel
    };
    // Boxes are corner, then size. A 320 x 50 banner at the bottom right starts at 1280 - 320 =
    // 960 and 720 - 50 = 670; centred, it starts at (1280 - 320) / 2 = 480 and (720 - 50) / 2 =
    // 335.
    const Case cases[] = {
        {pelico::AdSize::banner(), P::Top, {{480, 0}, {320, 50}}},
        {pelico::AdSize::banner(), P::BottomRight, {{960, 670}, {320, 50}}},
        {pelico::AdSize::banner(), P::Center, {{480, 335}, {320, 50}}},
        {pelico::AdSize::smart_banner(), P::Bottom, {{0, 670}, {1280, 50}}},
        {pelico::AdSize::current_orientation_anchored_adaptive(pelico::AdSize::kFullWidth),
         P::Top,
         {{0, 0}, {1280, 50}}},
    };
    for (const Case& c : cases) {
        auto banner = nets().pelico().create_banner_view("b", c.size, c.position);
        banner->load_ad({});
        EXPECT_TRUE(screen().banners.empty()); // not loaded yet
        run_seconds(0.6);
        ASSERT_EQ(screen().banners.size(), 1u);
        EXPECT_EQ(screen().banners[0].pos, c.box.pos) << pelico::position_name(c.position);
        EXPECT_EQ(screen().banners[0].size, c.box.size) << pelico::position_name(c.position);
        banner->hide();
        EXPECT_TRUE(screen().banners.empty());
        // Gone for good before the next case, so that each one finds exactly one banner.
        banner->destroy();
    }
    // in a window twice the size, twice as big
    auto banner = nets().pelico().create_banner_view("b", pelico::AdSize::banner(), P::Top);
    banner->load_ad({});
    run_seconds(0.6);
    EXPECT_EQ(screen({2560, 1440}).banners[0].size, glm::vec2(640, 100));
}

TEST_F(AdScreenTest, AShownAdCoversAllAndCountsDownToItsEnd) {
    shown_interstitial();
    AdScreen s = screen();
    EXPECT_TRUE(s.full);
    EXPECT_EQ(s.label, "pelico interstitial");
    EXPECT_FALSE(s.rewarded);
    EXPECT_DOUBLE_EQ(s.seconds_left, 5.0);
    EXPECT_TRUE(s.covers({10, 700}));
    // the close button in the top right corner, as big as a thumb on a phone at least
    EXPECT_FLOAT_EQ(s.close.size.x, 720 * 50.0f / 390.0f);
    // The button is 720 * 50 / 390, about 92 pixels wide, and keeps a margin of 16 to the right
    // and top edges.
    EXPECT_FLOAT_EQ(s.close.pos.x + s.close.size.x, 1280 - 16);
    EXPECT_FLOAT_EQ(s.close.pos.y, 16);
    run_seconds(2);
    EXPECT_NEAR(screen().seconds_left, 3.0, 1e-3);
    // Together with the 2 s before this makes 5.1 s, just past the ad's 5 s, so it ends without a
    // touch and still reports its closing once.
    run_seconds(3.1);
    EXPECT_FALSE(screen().full);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdScreenTest, BannersAndTheCloseButtonKeepClearOfTheCutOuts) {
    // a notch on the left of a phone held sideways, the status bar's strip at the top
    Insets notch{90, 30, 40, 0};
    auto banner = nets().pelico().create_banner_view(
        "b", pelico::AdSize::current_orientation_anchored_adaptive(pelico::AdSize::kFullWidth),
        pelico::AdPosition::Top);
    banner->load_ad({});
    run_seconds(0.6);
    // The insets are left 90, top 30, right 40 and bottom 0, so a full-width banner shrinks to
    // 1280 - 90 - 40 = 1150 and starts at (90, 30).
    AdScreen s = ad_screen(world(), kWindow, notch);
    ASSERT_EQ(s.banners.size(), 1u);
    EXPECT_EQ(s.banners[0].pos, glm::vec2(90, 30));
    EXPECT_EQ(s.banners[0].size, glm::vec2(1280 - 90 - 40, 50));
    shown_interstitial();
    s = ad_screen(world(), kWindow, notch);
    // The 16 pixel margin is counted from the inset edge, not the window's: the button ends at x =
    // 1224 and starts at y = 46.
    EXPECT_FLOAT_EQ(s.close.pos.x + s.close.size.x, 1280 - 40 - 16);
    EXPECT_FLOAT_EQ(s.close.pos.y, 30 + 16);
    // touches find it where it is drawn
    EXPECT_TRUE(touches.pointer(world(), kWindow, 1, PointerPhase::Down, s.close.centre(), notch));
    EXPECT_TRUE(touches.pointer(world(), kWindow, 1, PointerPhase::Up, s.close.centre(), notch));
    EXPECT_TRUE(ad_screen(world(), kWindow, notch).closing);
}

// Screen stretches over its parent and is marked to bleed, while Back is pinned by anchor and
// pivot to the top left corner. Back's position therefore reads directly as the corner of the
// usable area.
const char* kScreen = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Screen", "components": [{"type": "Rect", "anchor_min": [0, 0], "anchor_max": [1, 1],
      "size": [0, 0], "bleed": true}, {"type": "Image"}], "children": [
      {"name": "Back", "components": [{"type": "Rect", "size": [200, 88], "anchor_min": [0, 1],
        "anchor_max": [0, 1], "pivot": [0, 1]}, {"type": "Image"}, {"type": "Button"}]}]}]}
]})";

TEST_F(AdScreenTest, TheInterfaceLaysOutInTheSafeAreaBelowABannerWhileOneShows) {
    load(kScreen);
    Insets notch{90, 0, 0, 0};
    UiLayout ui;
    // Looks the box up on each call, because every layout_ui run below writes new boxes into the
    // same `ui`.
    auto back = [&] { return ui.find(world().find_any("Canvas/Screen/Back"))->box; };
    layout_ui(world(), kWindow, ui, notch);
    EXPECT_EQ(back().pos, glm::vec2(90, 0));
    // a backdrop reaches the window's edges all the same
    EXPECT_EQ(ui.find(world().find_any("Canvas/Screen"))->box.size, kWindow);
    auto banner = nets().pelico().create_banner_view(
        "b", pelico::AdSize::current_orientation_anchored_adaptive(pelico::AdSize::kFullWidth),
        pelico::AdPosition::Top);
    banner->load_ad({});
    run_seconds(0.6);
    layout_ui(world(), kWindow, ui, notch);
    // The notch moves the corner 90 to the right and the banner moves it 50 down. The remaining
    // area is 1190 x 670, and hiding the banner gives the 50 back at the next layout.
    EXPECT_EQ(back().pos, glm::vec2(90, 50));
    EXPECT_EQ(ui.safe.pos, glm::vec2(90, 50));
    EXPECT_EQ(ui.safe.size, glm::vec2(1280 - 90, 720 - 50));
    banner->hide();
    layout_ui(world(), kWindow, ui, notch);
    EXPECT_EQ(back().pos, glm::vec2(90, 0));
}

TEST_F(AdScreenTest, ARewardedVideoSaysSo) {
    auto ad = nets().pelico().rewarded_video();
    ad->load_ad({}, "unit");
    run_seconds(0.6);
    ad->show();
    EXPECT_TRUE(screen().rewarded);
    // Read right after show(), before any time has run, so this is the video's full length.
    EXPECT_DOUBLE_EQ(screen().seconds_left, 15.0);
}

TEST_F(AdScreenTest, APressAndReleaseOnTheCloseButtonClosesTheAdThroughItsNetwork) {
    shown_interstitial();
    glm::vec2 close = close_point();
    EXPECT_TRUE(touch(3, PointerPhase::Down, close));
    EXPECT_TRUE(touch(3, PointerPhase::Up, close));
    // The release merely marks the ad as closing; it leaves the screen on the next frame, and the
    // handler on the ad itself is called once.
    EXPECT_TRUE(screen().closing);
    frames(1);
    EXPECT_FALSE(screen().full);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdScreenTest, TouchesElsewhereOrSlidingOffTheCloseButtonAreTakenButCloseNothing) {
    shown_interstitial();
    glm::vec2 close = close_point();
    // beside the button: taken, nothing happens
    EXPECT_TRUE(touch(0, PointerPhase::Down, {640, 360}));
    // Sliding onto the button and letting go there must not count, because the press began
    // elsewhere. A close needs both the press and the release on the button.
    EXPECT_TRUE(touch(0, PointerPhase::Move, close));
    EXPECT_TRUE(touch(0, PointerPhase::Up, close));
    // down on the button, up beside it
    EXPECT_TRUE(touch(1, PointerPhase::Down, close));
    EXPECT_TRUE(touch(1, PointerPhase::Up, {640, 360}));
    frames(1);
    EXPECT_TRUE(screen().full);
    EXPECT_EQ(closed, 0);
}

TEST_F(AdScreenTest, APointerThatWentDownOnTheGameStaysTheGamesUnderAnAd) {
    // The owner of a pointer is settled when it goes down. The ad that appears mid-drag covers the
    // window, yet the game still gets the move and the release, so it is not left with a finger
    // that never lifts.
    EXPECT_FALSE(touch(0, PointerPhase::Down, {640, 360}));
    shown_interstitial();
    EXPECT_FALSE(touch(0, PointerPhase::Move, {650, 360}));
    EXPECT_FALSE(touch(0, PointerPhase::Up, {650, 360}));
}

TEST_F(AdScreenTest, ABannerTakesTouchesOnItsStripOnly) {
    auto banner = nets().pelico().create_banner_view("b", pelico::AdSize::smart_banner(),
                                                     pelico::AdPosition::Top);
    banner->load_ad({});
    run_seconds(0.6);
    // The strip is 50 high, so y = 20 is on it and y = 300 is not. Pointer 0 stays with the banner
    // even when released below it, and pointer 1 stays with the game even when released on the
    // strip.
    EXPECT_TRUE(touch(0, PointerPhase::Down, {100, 20}));
    EXPECT_TRUE(touch(0, PointerPhase::Up, {100, 300}));
    EXPECT_FALSE(touch(1, PointerPhase::Down, {100, 300}));
    EXPECT_FALSE(touch(1, PointerPhase::Up, {100, 20}));
}

} // namespace
