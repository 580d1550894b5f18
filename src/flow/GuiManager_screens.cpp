// Screens, scene flow and level progress of GuiManager.
#include "ads/AdRequest.h"
#include "flow/GuiManager.h"
#include "flow/ProgressKeys.h"
#include "flow/SetActive.h"
#include "flow/StoreLinks.h"
#include "platform/app/app_state.h"
#include "platform/engine/world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"

namespace outpost {

namespace {
// An environment other than 0 or 1 gives null, which load_behind_loading_screen takes as nothing
// to load.
const char* gameplay_scene(int env) {
    return env == 0 ? "Scene1" : env == 1 ? "Scene2" : nullptr;
}
} // namespace

void GuiManager::setuipanel(int index) {
    currentpanel = index;
    // The sign is tested before the cast to size_t. A negative index, like one past the end,
    // matches no entry and hides all the panels, while currentpanel still takes the number.
    for (size_t i = 0; i < uipanel.size(); ++i)
        set_active(uipanel[i], index >= 0 && i == static_cast<size_t>(index));
}

void GuiManager::CheckLevelButtons() {
    int env = read_env(world());
    // With no valid environment neither list applies, and the buttons keep the state they had.
    if (!valid_env(env)) return;
    const auto& buttons = env == 0 ? Level1Button : Level2Button;
    int done = read_key(world(), env == 0 ? keys::level1 : keys::level2);
    // Button i stands for level i + 1 and is usable once i levels are won: with 3 won, buttons 0
    // to 3 open levels 1 to 4.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (SceneObject* o = buttons[i].get())
            if (Button* b = o->get_component<Button>())
                b->usable = static_cast<long long>(i) <= done;
}

// EnvIndex is a step added to the current choice, not an index. From 0, a step of 1 selects 1, and
// a further step of 1 stays at 1.
void GuiManager::EnvironemtSelect(int EnvIndex) {
    // The old entry is hidden while CurrentEnv still names it. If the choice does not move, the
    // same entry is switched on again below.
    set_active_at(Environment, CurrentEnv, false);
    // Added in 64 bits, so a very large step cannot overflow before the result is held to 0 or 1.
    long long next = static_cast<long long>(CurrentEnv) + EnvIndex;
    CurrentEnv = next < 0 ? 0 : next > 1 ? 1 : static_cast<int>(next);
    set_active_at(Environment, CurrentEnv, true);
    // CheckLevelButtons, GotoLevelPanel and startLevel read the environment from this key, not
    // from CurrentEnv.
    world().prefs().set(keys::CurrentEnvIndex, CurrentEnv);
}

void GuiManager::Play() {
    setuipanel(9);
    request_interstitial(InterstitialAdnetwork::VantorVideoOrPelicoInterstitial);
}

void GuiManager::GotoLevelPanel() {
    int env = read_env(world());
    if (!valid_env(env)) return;
    setuipanel(env == 0 ? 3 : 4);
    request_interstitial(InterstitialAdnetwork::VantorVideoOrPelicoInterstitial);
}

void GuiManager::load_behind_loading_screen(const char* scene) {
    if (scene) start_sequence_by_name("LevelLoad", scene);
}

void GuiManager::startLevel(int Levelno) {
    request_interstitial(InterstitialAdnetwork::PelicoInterstitial);
    PrefsStore& prefs = world().prefs();
    load_behind_loading_screen(gameplay_scene(read_env(world())));
    // Written whether or not a scene was found to load. UnlockNextLevel later compares this key
    // with the stored progress.
    prefs.set(keys::ActiveLevel, Levelno);
    world().log().write(std::to_string(prefs.get(keys::ActiveLevel)));
}

// The name is taken by value so that the coroutine owns a copy: a reference could outlive the
// caller's string once the sequence suspends.
Sequence GuiManager::LevelLoad(std::string sceneName) {
    SceneLoad load = world().load_scene_async(sceneName);
    // A scene that cannot be loaded is logged; the player stays on the screen he is on
    // instead of behind a loading screen that would never go.
    if (load.done() && !load.error().empty()) co_return;
    setuipanel(5);
    // Frames, not game time: a load asked for while game time stands still must finish.
    while (!load.done()) co_await next_frame();
}

void GuiManager::Pause() {
    request_interstitial(InterstitialAdnetwork::VantorVideoOrPelicoInterstitial);
    world().set_time_scale(0);
    setuipanel(6);
}

void GuiManager::PauseOnInterrupt() {
    // A second interruption finds screen 6 and stops here, and a finished level keeps its screen 7
    // or 8.
    if (!in_gameplay() || currentpanel != 2) return;
    world().set_time_scale(0);
    setuipanel(6);
}

void GuiManager::Resume() {
    setuipanel(2);
    world().set_time_scale(1);
}

void GuiManager::Onlevelcomplete() {
    setuipanel(7);
    world().set_time_scale(0);
    UnlockNextLevel();
}

void GuiManager::UnlockNextLevel() {
    int env = read_env(world());
    if (!valid_env(env)) return;
    std::string_view progress = env == 0 ? keys::level1 : keys::level2;
    int reward = env == 0 ? 400 : 450;
    int done = read_key(world(), progress);
    // Only the level right after the last one won counts. With 3 won, finishing level 4 stores 4
    // and pays; replaying level 2, or completing level 4 a second time, fails this test and
    // changes nothing.
    if (read_key(world(), keys::ActiveLevel) != done + 1) return;
    // The unlock and its pay, kept together or not at all.
    const PrefsWrite first_win[] = {
        {progress, done + 1},
        {keys::TotalCurrency, saturating_add(read_key(world(), keys::TotalCurrency), reward)},
    };
    world().prefs().set_all(first_win);
}

void GuiManager::Onlevelfail() {
    request_interstitial(InterstitialAdnetwork::VantorVideoOrPelicoInterstitial);
    world().set_time_scale(0);
    setuipanel(8);
}

void GuiManager::Onnext() {
    request_interstitial(InterstitialAdnetwork::VantorVideoOrPelicoInterstitial);
    // The key moves on before the load starts, so the next scene reads the new level number.
    add_to_key(world(), keys::ActiveLevel, 1);
    int level = read_key(world(), keys::ActiveLevel);
    // Next after level 10 makes the number 11, which has no level and leads back to the menu.
    if (level == 11)
        load_behind_loading_screen("MainMenu");
    else if (level <= 10)
        load_behind_loading_screen(gameplay_scene(read_env(world())));
}

void GuiManager::Restart() {
    request_interstitial(InterstitialAdnetwork::VantorVideoOrPelicoInterstitial);
    // ActiveLevel is left alone, so the reloaded scene runs the same level.
    start_sequence_by_name("LevelLoad", world().scene_name());
}

void GuiManager::MainMenu() {
    request_interstitial(InterstitialAdnetwork::VantorVideoOrPelicoInterstitial);
    load_behind_loading_screen("MainMenu");
}

void GuiManager::Quit() {
    setuipanel(10);
    request_interstitial(InterstitialAdnetwork::VantorVideoOrPelicoInterstitial);
}

void GuiManager::YesQuit() {
    world().app().quit();
}

namespace {
// The scene's store settings: on the controller's object, else anywhere in the scene.
const StoreLinks* store_links(const Component& c) {
    if (const StoreLinks* s = c.get_component<StoreLinks>()) return s;
    return c.world().find_component<StoreLinks>(true);
}

// developer_page picks the value sent as "id": the developer for More, the package for Rateus.
void open_store_page(Component& c, const char* path, bool developer_page) {
    const StoreLinks* links = store_links(c);
    if (!links || links->host.empty()) {
        c.world().log().write("error: GuiManager: no store host set (StoreLinks) in this scene");
        return;
    }
    c.world().app().open_url(
        build_url(links->host, path, "id", developer_page ? links->developer : links->package));
}
} // namespace

void GuiManager::More() {
    open_store_page(*this, "/store/apps/developer", true);
}
void GuiManager::Rateus() {
    open_store_page(*this, "/store/apps/details", false);
}

void GuiManager::PrivacyPolicy() {}

void GuiManager::Setting() {
    setuipanel(12);
}

void GuiManager::showvantoradvddelay() {
    request_interstitial(InterstitialAdnetwork::VantorVideo);
}

} // namespace outpost
