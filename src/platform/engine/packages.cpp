/*
 * Turns the package list's JSON into expect_package calls in two passes: the first checks every
 * entry and gathers the packages still to come, the second hands them to the assets.
 */
#include "platform/engine/packages.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/assets.h"

namespace outpost {

namespace {

// On false, `out` may already hold the strings before the bad entry; the caller below then drops
// it.
bool strings(const nlohmann::json& j, std::vector<std::string>& out) {
    if (!j.is_array()) return false;
    for (const auto& s : j) {
        if (!s.is_string()) return false;
        out.push_back(s.get<std::string>());
    }
    return true;
}

} // namespace

bool expect_later_packages(Assets& assets, std::string_view text,
                           const std::function<bool(std::string_view)>& here, std::string& err) {
    // With exceptions off, bad syntax gives a discarded value, which is_object() below turns away.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("packages") || !doc["packages"].is_object() ||
        !doc.contains("first") || !doc["first"].is_string()) {
        err = "the package list is not {\"first\": name, \"packages\": {...}}";
        return false;
    }
    struct Later {
        std::string name;
        std::vector<std::string> files, needs;
    };
    std::vector<Later> later;
    std::string first = doc["first"].get<std::string>();
    for (const auto& [name, p] : doc["packages"].items()) {
        Later l{name, {}, {}};
        if (!p.is_object() || !p.contains("files") || !strings(p["files"], l.files) ||
            (p.contains("needs") && !strings(p["needs"], l.needs))) {
            err = "package '" + name + "' is not {\"files\": [...], \"needs\": [...]}";
            return false;
        }
        // The first package is checked for form like the rest but not gathered; an empty `here`
        // counts every other one as still to come.
        if (name != first && !(here && here(name))) later.push_back(std::move(l));
    }
    for (Later& l : later) assets.expect_package(l.name, std::move(l.files), std::move(l.needs));
    return true;
}

} // namespace outpost
