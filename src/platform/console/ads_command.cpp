/*
 * Adds an `ads` command that switches the simulated networks' fill, closes the shown ad or prints
 * status lines, acting on the ad networks of the console's own world.
 */
#include "platform/console/ads_command.h"

#include <string>

#include "platform/console/console.h"
#include "platform/sdk/ad_networks.h"

namespace outpost {

namespace {

constexpr const char* kUsage = "usage: ads fill on|off | ads close | ads status";

bool ads_command(std::span<const std::string_view> w, Console& console, std::string& err) {
    AdNetworks& nets = ad_networks(console.world());
    if (w.size() == 2 && w[0] == "fill" && (w[1] == "on" || w[1] == "off")) {
        nets.sim().fill = w[1] == "on";
        return true;
    }
    if (w.size() == 1 && w[0] == "close") {
        // close_shown tells whether there was an ad to close, so a script that closes one too
        // early fails here instead of carrying on.
        if (!nets.sim().close_shown()) {
            err = "no ad is shown";
            return false;
        }
        return true;
    }
    if (w.size() == 1 && w[0] == "status") {
        for (const std::string& line : nets.status()) console.print(line);
        return true;
    }
    err = kUsage;
    return false;
}

} // namespace

void add_ads_console_command(Console& console) {
    console.add_command("ads", ads_command);
}

} // namespace outpost
