#pragma once
#include <algorithm>
#include <vector>

namespace outpost {

// The checks of one kind (a function pointer type) that subsystems add as they register
// their types, once each, in the order added.
template <class Check>
std::vector<Check>& checks_of() {
    static std::vector<Check> checks;
    return checks;
}

template <class Check>
void add_check(Check check) {
    auto& checks = checks_of<Check>();
    if (std::find(checks.begin(), checks.end(), check) == checks.end()) checks.push_back(check);
}

} // namespace outpost
