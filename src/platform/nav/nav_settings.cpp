/*
 * Turns the "navigation" object of a scene's settings into a NavSettings, judging each key on its
 * own. The output goes back to its defaults first, so a scene without that object, or with a bad
 * value in it, still ends up with usable numbers. Float settings share one table that pairs a key
 * with its destination and lower bound, while max_agents has its own integer check. A problem is
 * appended to the caller's list and reading goes on with the next key.
 */
#include "platform/nav/nav_settings.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace outpost {

void read_nav_settings(const nlohmann::json& scene_settings, NavSettings& out,
                       std::vector<std::string>& errors) {
    out = NavSettings{};
    if (!scene_settings.is_object()) return;
    auto nav = scene_settings.find("navigation");
    if (nav == scene_settings.end()) return;
    if (!nav->is_object()) {
        errors.push_back("settings.navigation must be an object");
        return;
    }
    struct Number {
        const char* key;
        float* value;
        float min; // exclusive unless zero_ok
        bool zero_ok;
    };
    // The pointers aim into `out`, so a value that passes is written straight to its field.
    const Number numbers[] = {
        {"agent_radius", &out.agent_radius, 0, false},
        {"agent_height", &out.agent_height, 0, false},
        {"max_climb", &out.max_climb, 0, true},
        {"max_slope", &out.max_slope, 0, true},
        {"cell_size", &out.cell_size, 0, true},
        {"cell_height", &out.cell_height, 0, true},
    };
    for (auto it = nav->begin(); it != nav->end(); ++it) {
        const std::string& key = it.key();
        const auto& v = it.value();
        std::string where = "settings.navigation." + key;
        if (key == "max_agents") {
            // The integer test must come first, since get throws on a string; 2.5 is refused here
            // too.
            if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 65535)
                errors.push_back(where + " must be an integer from 1 to 65535");
            else
                out.max_agents = v.get<int>();
            continue;
        }
        const Number* n = nullptr;
        for (const Number& candidate : numbers)
            if (key == candidate.key) n = &candidate;
        if (!n) {
            errors.push_back(where + " is not a navigation setting");
            continue;
        }
        // A value that is not a number becomes NaN, which fails every comparison below, so the
        // range test rejects wrong kinds as well.
        double x = v.is_number() ? v.get<double>() : NAN;
        // Checked as a double before narrowing: 1e39 is valid JSON but does not fit a float.
        bool ok = std::fabs(x) <= static_cast<double>(std::numeric_limits<float>::max()) && (n->zero_ok ? x >= n->min : x > n->min);
        if (key == "max_slope") ok = ok && x < 90;
        if (!ok) {
            errors.push_back(where + (key == "max_slope"
                                          ? " must be a number of degrees from 0 to below 90"
                                      : n->zero_ok ? " must be a number of 0 or more"
                                                   : " must be a number above 0"));
            continue;
        }
        *n->value = static_cast<float>(x);
    }
}

} // namespace outpost
