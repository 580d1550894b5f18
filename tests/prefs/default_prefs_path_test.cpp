/*
 * Checks how the default path of the prefs file follows from XDG_DATA_HOME and HOME. One test
 * walks a table of value pairs, sets both variables for each row and compares the path returned.
 * The environment belongs to the whole process, so the fixture saves both variables before the
 * test and restores them after it.
 */
#include "platform/prefs/default_prefs_path.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace outpost {
namespace {

// Puts the two variables back as they were after each case.
class DefaultPrefsPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_xdg_ = read("XDG_DATA_HOME");
        saved_home_ = read("HOME");
    }
    void TearDown() override {
        put("XDG_DATA_HOME", saved_xdg_);
        put("HOME", saved_home_);
    }

    // An unset variable gives nullopt and an empty one gives "", so put() can restore either state
    // exactly.
    static std::optional<std::string> read(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void put(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    std::optional<std::string> saved_xdg_, saved_home_;
};

// With neither variable usable the path is empty; an empty HOME counts as unusable, as the last
// row shows.
TEST_F(DefaultPrefsPathTest, FollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;
    } cases[] = {
        {"/data/ada", "/home/ada", "/data/ada/outpost/prefs.sqlite"},
        {std::nullopt, "/home/ada", "/home/ada/.local/share/outpost/prefs.sqlite"},
        // Empty and relative XDG_DATA_HOME are to be ignored.
        {"", "/home/ada", "/home/ada/.local/share/outpost/prefs.sqlite"},
        {"data/ada", "/home/ada", "/home/ada/.local/share/outpost/prefs.sqlite"},
        {"/data/ada", std::nullopt, "/data/ada/outpost/prefs.sqlite"},
        {std::nullopt, std::nullopt, ""},
        {"relative", "", ""},
    };
    for (const auto& c : cases) {
        // Both variables are set or unset for each row, so nothing carries over from the row
        // before.
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        EXPECT_EQ(default_prefs_path(), c.expected) << "XDG_DATA_HOME=" << c.xdg.value_or("(unset)")
                                                    << " HOME=" << c.home.value_or("(unset)");
    }
}

} // namespace
} // namespace outpost
