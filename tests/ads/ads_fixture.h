/*
 * Gives ad tests a world whose simulated networks record the calls made to them, and a one-object
 * scene with an AdsManager built as JSON. A test's own fields pass through manager_fields and
 * manager_scene into the text that load_manager loads; loads_of and has_line then search the lines
 * taken from the journal.
 */
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdsManager.h"
#include "platform/sdk/ad_networks.h"
#include "support/world_fixture.h"

namespace outpost::testing {

constexpr int kFps = 60;

// A world with the ad networks' call journal on.
class AdsWorld : public WorldTest {
protected:
    AdsWorld() { nets().sim().record_calls(true); }

    AdNetworks& nets() { return ad_networks(world()); }
    std::vector<std::string> calls() { return nets().sim().take_calls(); }
    void net(bool on) {
        world().app().set_reachability(on ? NetworkReachability::ViaCarrierDataNetwork
                                          : NetworkReachability::NotReachable);
    }

    // Short ids, so that the journal reads plainly; `fields` overrides or adds fields.
    static nlohmann::json manager_fields(const nlohmann::json& fields = nlohmann::json::object()) {
        nlohmann::json f = {{"pelicoAppId", "app"},
                            {"pelicoBannerId", "banner"},
                            {"pelicoInterstitialId", "inter"},
                            {"pelicoRewardedVideoId", "rewarded"},
                            {"pelicoRewardedInterstitialId", "rinter"},
                            {"VantorAdId", "game"},
                            {"pelicoTestUnitIds",
                             {{"banner", "t-banner"},
                              {"interstitial", "t-inter"},
                              {"rewardedVideo", "t-rewarded"},
                              {"rewardedInterstitial", "t-rinter"}}}};
        // The merge is one level deep: a `pelicoTestUnitIds` holding only a banner replaces the
        // whole block, and the other three ids are gone. `fields` defaults to an empty object
        // because update() throws on a null value.
        f.update(fields);
        return f;
    }
    static std::string manager_scene(const nlohmann::json& fields = nlohmann::json::object(),
                                     const std::string& object = "Ads") {
        nlohmann::json c = manager_fields(fields);
        // Set after the merge, so `fields` cannot change the component's type.
        c["type"] = "AdsManager";
        // The extra braces make lists of one: "objects" holds a single object, and its
        // "components" hold just `c`.
        nlohmann::json scene = {{"objects", {{{"name", object}, {"components", {c}}}}}};
        return scene.dump();
    }
    void load_manager(const nlohmann::json& fields = nlohmann::json::object()) {
        load(manager_scene(fields));
    }

    // Dereferences the static instance, so a manager must exist by now.
    AdsManager& manager() { return *AdsManager::Instance; }
};

// The calls that start a load, in order.
inline std::vector<std::string> loads_of(const std::vector<std::string>& calls) {
    std::vector<std::string> out;
    // The space before "load" matters: "a load b" is kept, "a preload" is not. Repeats stay in, so
    // a test can count loads.
    for (const std::string& c : calls)
        if (c.find(" load") != std::string::npos) out.push_back(c);
    return out;
}

// Compares whole lines: "a" is not found in a list holding only "a b".
inline bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

} // namespace outpost::testing
