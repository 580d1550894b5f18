#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace outpost {

enum class NetworkReachability : int {
    NotReachable = 0,
    ViaCarrierDataNetwork = 1,
    ViaLocalAreaNetwork = 2
};

// What the device is asked to shake for, where it can (a phone's vibration, a gamepad's
// rumble) and the player lets it.
enum class Haptic : int { HitTaken, Kill, Blast, Count };

// What the game asks of the application around it: opening a link, quitting, a shake of the
// device, and whether the network can be reached (a setting here; the console's `net`
// switches it).
class AppState {
public:
    // Links are recorded, never handed to a shell.
    void open_url(std::string url) { opened_urls_.push_back(std::move(url)); }
    const std::vector<std::string>& opened_urls() const { return opened_urls_; }
    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    // Counted, not queued: a game nobody drains (headless) keeps nothing growing.
    void shake(Haptic h) { ++shakes_[static_cast<size_t>(h)]; }
    // How often each was asked for since the last take, and none again.
    std::array<int, static_cast<size_t>(Haptic::Count)> take_shakes() {
        auto s = shakes_;
        shakes_ = {};
        return s;
    }
    NetworkReachability reachability() const { return reachability_; }

    // Opens the touch layout's editor over the live HUD; the settings page's "Edit" calls
    // it. Whoever builds the editor connects it; until then the press does nothing.
    std::function<void()> on_edit_touch_layout;
    void set_reachability(NetworkReachability r) { reachability_ = r; }

private:
    std::vector<std::string> opened_urls_;
    bool quit_requested_ = false;
    std::array<int, static_cast<size_t>(Haptic::Count)> shakes_{};
    NetworkReachability reachability_ = NetworkReachability::ViaLocalAreaNetwork;
};

// "https://host" + path + "?" + key + "=" + value, with the query parts percent-encoded so
// that a setting cannot add parameters or change the path.
std::string build_url(std::string_view scheme_and_host, std::string_view path, std::string_view key,
                      std::string_view value);
std::string percent_encode(std::string_view s);

} // namespace outpost
