#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace outpost {

class Assets;

// The download's packages as data/packages.json lists them: {"first": NAME, "packages":
// {NAME: {"files": [paths below the data folder], "needs": [NAMES]}}}. Where the game starts
// with the first package only (the browser), every later one that `here` does not say has
// already come is expected by `assets`, its files not here until it arrives. False with
// `err` for a list that cannot be read; then nothing is expected.
bool expect_later_packages(Assets& assets, std::string_view packages_json,
                           const std::function<bool(std::string_view)>& here, std::string& err);

} // namespace outpost
