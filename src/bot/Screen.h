#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ref.h"

namespace outpost {
class Button;
class SceneObject;
class World;
} // namespace outpost

namespace outpost::bot {

// The screens of the game as a person tells them apart: by what is on show.
enum class Screen {
    None, // nothing of the interface is on show (the splash video)
    MainMenu,
    Shop,
    Environments,
    Levels0,
    Levels1,
    Loading,
    Hud,
    Pause,
    Complete,
    Failed,
    WeakGun,
    Quit,
    Settings,
};

const char* screen_name(Screen s);

// The interface objects the bot looks at, found once per scene. Looking an object up by
// path walks every object of the scene, so the answers are kept until the scene changes
// (the canvas the bot last saw is gone).
class ScreenReader {
public:
    // Call once per frame before reading: notices a new scene.
    void refresh(World& w);

    // The object at `path` when it is drawn: active, and no canvas above it switched off.
    SceneObject* shown(std::string_view path);
    // The button at `path` when a touch would take: shown and usable.
    Button* touchable(std::string_view path);
    // The text of the object at `path` while it is shown; empty otherwise.
    std::string_view text(std::string_view path);
    // The text read as a whole number; false when not shown or not a number.
    bool number(std::string_view path, long long& out);
    // A bar's fill while it is shown, else -1.
    float fill(std::string_view path);
    // The index of the one shown child of the object at `path`, else -1 (which picture of
    // a row of pictures is up).
    int shown_child(std::string_view path);

    Screen screen();
    // A notice over the current screen: not enough coins.
    bool no_coins_notice() { return shown("Canvas/NoCoins") != nullptr; }

private:
    struct Entry {
        std::string path;
        Ref<SceneObject> object;
    };
    SceneObject* lookup(std::string_view path);

    World* world_ = nullptr;
    Ref<SceneObject> canvas_;
    bool canvas_seen_ = false;
    std::vector<Entry> cache_;
};

// Whether a full-screen ad covers the game.
bool ad_on_screen(World& w);

} // namespace outpost::bot
