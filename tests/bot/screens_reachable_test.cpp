// Every screen a player can reach by buttons alone: from the main menu, touching what is on
// show and usable, through the shop, the battlefields and the levels into play and its
// pause, and back.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bot/Screen.h"
#include "bot_fixture.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"

namespace outpost::testing {
namespace {

using bot::Screen;

class ScreensByButtons : public BotTest {
protected:
    // The menu again, then the touches in order; the screen shown at the end.
    Screen replay(const std::vector<std::string>& touches) {
        EXPECT_EQ(world().load_scene("MainMenu"), "");
        settle();
        for (const std::string& path : touches) {
            reader_.refresh(world());
            Button* b = reader_.touchable(path);
            if (!b) return Screen::None;
            b->click();
            settle();
        }
        reader_.refresh(world());
        return reader_.screen();
    }
    // Frames until no scene is loading.
    void settle() {
        for (int i = 0; i < 120; ++i) {
            frames(1);
            reader_.refresh(world());
            if (reader_.screen() != Screen::Loading) return;
        }
    }
    // The buttons a touch would take on the screen now shown.
    std::vector<std::string> touchable_buttons() {
        std::vector<Button*> all;
        world().find_components(all);
        std::vector<std::string> out;
        for (Button* b : all)
            if (b->clickable() && b->object().path().find("/Unused") == std::string::npos)
                out.push_back(b->object().path());
        return out;
    }
    // What is on show: every active interface object, as a key of the state reached.
    std::string on_show() {
        std::string key = world().scene_name();
        for (const auto& o : world().objects())
            if (!o->is_removed() && o->active_in_hierarchy() && o->layer() == 5)
                key += "|" + o->path();
        return key;
    }
    bot::ScreenReader reader_;
};

TEST_F(ScreensByButtons, EveryScreenAPlayerChoosesIsATouchAway) {
    std::set<Screen> reached;
    std::set<std::string> states;
    std::vector<std::vector<std::string>> roads = {{}};
    for (size_t i = 0; i < roads.size(); ++i) {
        reached.insert(replay(roads[i]));
        if (!states.insert(on_show()).second) continue;
        for (const std::string& touch : touchable_buttons()) {
            if (touch.find("QuitConfirm/Yes") != std::string::npos) continue; // ends the game
            std::vector<std::string> next = roads[i];
            next.push_back(touch);
            roads.push_back(next);
        }
    }
    for (Screen s :
         {Screen::MainMenu, Screen::Settings, Screen::Quit, Screen::Shop, Screen::Environments,
          Screen::Levels0, Screen::Levels1, Screen::Hud, Screen::Pause})
        EXPECT_TRUE(reached.count(s)) << bot::screen_name(s);
    EXPECT_FALSE(world().app().quit_requested());
}

} // namespace
} // namespace outpost::testing
