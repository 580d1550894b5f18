/*
 * Runs the GuiManager's screen actions one at a time against simulated ad networks and checks
 * which full-screen ad is up afterwards. Each table row gives a scene, an action and the expected
 * label, and becomes a test of its own. The body loads the scene, waits for the ads to fill, acts,
 * then compares, so covering another action takes only a new row.
 */
#include <gtest/gtest.h>

#include "flow/GuiManager.h"
#include "flow_fixture.h"
#include "platform/prefs/prefs_store.h"
#include "platform/sdk/ad_networks.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// Which full-screen ad a screen action asks for, with every kind loaded and ready, so that
// the selector alone decides what shows: the video service's interstitial where the video
// comes first, the other network's interstitial where it alone is asked, none where the
// action asks for nothing.
struct AdRequestCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* scene;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*act)(GuiManager&, PrefsStore&);
    const char* shown;
};

// GoogleTest finds this by argument type and prints the row's name instead of its bytes.
void PrintTo(const AdRequestCase& c, std::ostream* os) {
    *os << c.name;
}

class AdRequests : public FlowTest, public ::testing::WithParamInterface<AdRequestCase> {};

TEST_P(AdRequests, EachActionAsksForTheAdItsScreenCallsFor) {
    const AdRequestCase& c = GetParam();
    load_scene(c.scene);
    // Without the wait an unfilled placement would also show nothing, and the rows expecting ""
    // would pass for the wrong reason.
    run_seconds(6); // the manager's loaders fill every placement
    AdSimulation& sim = ad_networks(world()).sim();
    ASSERT_EQ(sim.shown_label(), "");
    c.act(gui(), prefs());
    // No frame is stepped in between, so the ad has to come up within the action itself.
    EXPECT_EQ(sim.shown_label(), c.shown);
}

const AdRequestCase kCases[] = {
    {"Play", "MainMenu", [](GuiManager& g, PrefsStore&) { g.Play(); }, "vantor video"},
    {"GotoLevelPanel", "MainMenu", [](GuiManager& g, PrefsStore&) { g.GotoLevelPanel(); },
     "vantor video"},
    {"StartLevel", "MainMenu", [](GuiManager& g, PrefsStore&) { g.startLevel(1); },
     "pelico interstitial"},
    {"GunPurchase", "MainMenu",
     [](GuiManager& g, PrefsStore& p) {
         p.set("TotalCurrency", 100000);
         p.set("CurrentGunIndex", 1);
         g.GunPurchase();
     },
     "vantor video"},
    {"GunPurchaseShortOfCoins", "MainMenu",
     [](GuiManager& g, PrefsStore& p) {
         // The same gun as above without the coins: the ad belongs to a completed purchase, not to
         // the press.
         p.set("CurrentGunIndex", 1);
         g.GunPurchase();
     },
     ""},
    {"DamageUpgrade", "MainMenu",
     [](GuiManager& g, PrefsStore& p) {
         // Coins are given here so that the missing ad cannot be put down to a refused upgrade.
         p.set("TotalCurrency", 100000);
         g.DamgeUpgrade();
     },
     ""},
    {"Quit", "MainMenu", [](GuiManager& g, PrefsStore&) { g.Quit(); }, "vantor video"},
    {"Pause", "Scene1", [](GuiManager& g, PrefsStore&) { g.Pause(); }, "vantor video"},
    {"PauseOnInterrupt", "Scene1", [](GuiManager& g, PrefsStore&) { g.PauseOnInterrupt(); }, ""},
    {"Resume", "Scene1", [](GuiManager& g, PrefsStore&) { g.Resume(); }, ""},
    {"Onlevelfail", "Scene1", [](GuiManager& g, PrefsStore&) { g.Onlevelfail(); }, "vantor video"},
    {"Onlevelcomplete", "Scene1", [](GuiManager& g, PrefsStore&) { g.Onlevelcomplete(); }, ""},
    {"Onnext", "Scene1", [](GuiManager& g, PrefsStore&) { g.Onnext(); }, "vantor video"},
    {"Restart", "Scene1", [](GuiManager& g, PrefsStore&) { g.Restart(); }, "vantor video"},
    {"MainMenu", "Scene1", [](GuiManager& g, PrefsStore&) { g.MainMenu(); }, "vantor video"},
};

INSTANTIATE_TEST_SUITE_P(Flow, AdRequests, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
