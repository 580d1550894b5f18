#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace outpost {

enum class NetworkReachability : int { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };

// What the game asks of the application around it: opening a link, quitting, and whether
// the network can be reached (a setting here; the console's `net` switches it).
class AppState {
public:
    // Links are recorded, never handed to a shell.
    void open_url(std::string url) { opened_urls_.push_back(std::move(url)); }
    const std::vector<std::string>& opened_urls() const { return opened_urls_; }
    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    NetworkReachability reachability() const { return reachability_; }
    void set_reachability(NetworkReachability r) { reachability_ = r; }

private:
    std::vector<std::string> opened_urls_;
    bool quit_requested_ = false;
    NetworkReachability reachability_ = NetworkReachability::ViaLocalAreaNetwork;
};

// "https://host" + path + "?" + key + "=" + value, with the query parts percent-encoded so
// that a setting cannot add parameters or change the path.
std::string build_url(std::string_view scheme_and_host, std::string_view path, std::string_view key,
                      std::string_view value);
std::string percent_encode(std::string_view s);

} // namespace outpost
