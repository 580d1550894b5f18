/*
 * Gives the flow tests their way into a running world: loading scenes, reaching the controller,
 * and reading back screens, log lines and the shipped gun table. The controller comes from a
 * static handle, so a scene that holds one must be loaded before gui() or shown_screens(). A load
 * that succeeds returns an empty string.
 */
#include "flow_fixture.h"

#include <sstream>

#include "flow/GuiManager.h"
#include "platform/prefs/prefs_store.h"

namespace outpost::testing {

PrefsStore& FlowTest::prefs() {
    return world().prefs();
}

void FlowTest::load_scene(const std::string& name) {
    ASSERT_EQ(world().load_scene(name), "");
}

void FlowTest::load_as(const std::string& json, int build_index, const std::string& name) {
    ASSERT_EQ(world().load_scene_text(json, name, build_index), "");
}

GuiManager& FlowTest::gui() {
    GuiManager* g = GuiManager::instance.get();
    EXPECT_NE(g, nullptr);
    return *g;
}

bool FlowTest::active(const std::string& path) {
    SceneObject* o = world().find_any(path);
    EXPECT_NE(o, nullptr) << path;
    // A missing path fails the test and also reads as false, so a check that something is hidden
    // cannot pass on a misspelt path.
    return o && o->active_in_hierarchy();
}

std::vector<int> FlowTest::shown_screens() {
    std::vector<int> shown;
    const auto& panels = gui().uipanel;
    for (size_t i = 0; i < panels.size(); ++i)
        if (panels[i] && panels[i]->active_self()) shown.push_back(static_cast<int>(i));
    return shown;
}

std::vector<std::string> FlowTest::errors(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.rfind("error", 0) == 0) out.push_back(l);
    return out;
}

std::vector<std::vector<int>> FlowTest::shipped_gun_table() {
    std::string text, err;
    EXPECT_TRUE(world().assets().read_file("text/GunUpgrades.txt", text, err)) << err;
    std::vector<std::vector<int>> table;
    std::istringstream lines(text);
    std::string line;
    // getline gives no line after a final line feed, and stoi stops at a carriage return, so
    // "28\r" reads as 28.
    while (std::getline(lines, line)) {
        std::vector<int> list;
        std::istringstream entries(line);
        std::string entry;
        while (std::getline(entries, entry, ',')) list.push_back(std::stoi(entry));
        table.push_back(list);
    }
    return table;
}

} // namespace outpost::testing
