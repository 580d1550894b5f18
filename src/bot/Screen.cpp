/*
 * Turns what the scene shows into answers for the bot: which screen is up, which button takes a
 * touch, what a text or a bar reads. A query by path goes through lookup, which remembers the
 * objects it has found, and then through shown, which rejects what is not drawn; the typed readers
 * build on shown. refresh has to run first, since it supplies the world to search and empties the
 * memory when the canvas is gone.
 */
#include "bot/Screen.h"

#include <charconv>

#include "platform/engine/world.h"
#include "platform/sdk/ad_networks.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace outpost::bot {

namespace {

struct ScreenPath {
    Screen screen;
    const char* path;
    const char* name;
};

// In the order they are tried; each scene shows one of them at a time.
constexpr ScreenPath kScreens[] = {
    {Screen::Loading, "Canvas/Loading", "loading"},
    {Screen::MainMenu, "Canvas/MainMenu", "main menu"},
    {Screen::Shop, "Canvas/Shop", "gun shop"},
    {Screen::Environments, "Canvas/GunSelected", "battlefields"},
    {Screen::Levels0, "Canvas/LevelsEnvironment0", "levels of battlefield 0"},
    {Screen::Levels1, "Canvas/LevelsEnvironment1", "levels of battlefield 1"},
    {Screen::Hud, "Canvas/Hud", "hud"},
    {Screen::Pause, "Canvas/Pause", "pause"},
    {Screen::Complete, "Canvas/LevelComplete", "level complete"},
    {Screen::Failed, "Canvas/LevelFailed", "level failed"},
    {Screen::WeakGun, "Canvas/WeakGun", "weak-gun notice"},
    {Screen::Quit, "Canvas/QuitConfirm", "quit?"},
    {Screen::Settings, "Canvas/Settings", "settings"},
};

// The walk begins at the object itself, so its own Canvas counts as well as those above it;
// parents without a Canvas are passed over.
bool under_live_canvases(const SceneObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (const Canvas* c = t->object().get_component<Canvas>(); c && !c->enabled()) return false;
    return true;
}

} // namespace

const char* screen_name(Screen s) {
    if (s == Screen::None) return "none";
    for (const ScreenPath& p : kScreens)
        if (p.screen == s) return p.name;
    // Reached only by a screen without a row in kScreens; a new enum value needs one there to be
    // named and detected.
    return "?";
}

void ScreenReader::refresh(World& w) {
    world_ = &w;
    // Until a canvas has been found, each call empties the cache and searches again, so nothing
    // looked up too early outlives the frame.
    if (canvas_seen_ && canvas_) return;
    cache_.clear();
    canvas_ = w.find_any("Canvas");
    canvas_seen_ = static_cast<bool>(canvas_);
}

SceneObject* ScreenReader::lookup(std::string_view path) {
    for (Entry& e : cache_)
        if (e.path == path) return e.object.get();
    SceneObject* o = world_ ? world_->find_any(path) : nullptr;
    // A path that finds nothing is kept too, as null, which spares the walk on later calls; it
    // goes on answering null until refresh clears the cache.
    cache_.push_back({std::string(path), o});
    return o;
}

SceneObject* ScreenReader::shown(std::string_view path) {
    SceneObject* o = lookup(path);
    if (!o || o->is_removed() || !o->active_in_hierarchy() || !under_live_canvases(*o))
        return nullptr;
    return o;
}

Button* ScreenReader::touchable(std::string_view path) {
    SceneObject* o = shown(path);
    Button* b = o ? o->get_component<Button>() : nullptr;
    return b && b->clickable() ? b : nullptr;
}

// The view does not own its characters: they belong to the Text component, so copy them if they
// must outlast a change of the text.
std::string_view ScreenReader::text(std::string_view path) {
    SceneObject* o = shown(path);
    const Text* t = o ? o->get_component<Text>() : nullptr;
    return t ? std::string_view(t->text) : std::string_view();
}

bool ScreenReader::number(std::string_view path, long long& out) {
    std::string_view s = text(path);
    if (s.empty()) return false;
    // The whole text must be digits, with at most a leading minus. "12a" stops at the letter and
    // gives false although `out` already holds 12, so use `out` only on true. A number too large
    // for long long gives false as well.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

float ScreenReader::fill(std::string_view path) {
    SceneObject* o = shown(path);
    const Image* i = o ? o->get_component<Image>() : nullptr;
    return i ? i->fill : -1.0f;
}

// Hidden children count towards the index: with the first two hidden and the third active, the
// answer is 2.
int ScreenReader::shown_child(std::string_view path) {
    SceneObject* o = shown(path);
    if (!o) return -1;
    const auto& kids = o->transform().children();
    for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i]->object().active_in_hierarchy()) return static_cast<int>(i);
    return -1;
}

Screen ScreenReader::screen() {
    for (const ScreenPath& p : kScreens)
        if (shown(p.path)) return p.screen;
    return Screen::None;
}

bool ad_on_screen(World& w) {
    AdNetworks* nets = w.service<AdNetworks>();
    return nets && nets->sim().showing();
}

} // namespace outpost::bot
