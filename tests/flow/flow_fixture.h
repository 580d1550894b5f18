#pragma once
#include <string>
#include <vector>

#include "support/world_fixture.h"

namespace outpost {
class GuiManager;
class PrefsStore;
} // namespace outpost

namespace outpost::testing {

// A world for the game flow: the shipped scenes from the data folder and the store.
class FlowTest : public WorldTest {
protected:
    PrefsStore& prefs();
    // Loads a scene of the build list by name and fails the test on an error.
    void load_scene(const std::string& name);
    // Loads scene JSON as if it were the scene at `build_index` (1 the menu, 2 or more play).
    void load_as(const std::string& json, int build_index, const std::string& name = "Test");
    GuiManager& gui();
    bool active(const std::string& path);
    // Which of the controller's screens are shown.
    std::vector<int> shown_screens();
    // Log lines that start with "error".
    std::vector<std::string> errors(const std::vector<std::string>& lines);
    // The shipped gun-upgrade table, split into lists of integers.
    std::vector<std::vector<int>> shipped_gun_table();
};

} // namespace outpost::testing
