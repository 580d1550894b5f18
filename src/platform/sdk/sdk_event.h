#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace outpost {

// An event of a simulated ad object. Each subscriber holds at most one handler: attaching
// again replaces it, so a set-up that runs again on every reconnection still gets one call
// per event.
template <class Sender, class Args>
class SdkEvent {
public:
    using Handler = std::function<void(Sender& sender, const Args& args)>;

    void attach(const void* subscriber, Handler h) {
        for (auto& [who, fn] : handlers_)
            if (who == subscriber) {
                fn = std::move(h);
                return;
            }
        handlers_.emplace_back(subscriber, std::move(h));
    }
    size_t size() const { return handlers_.size(); }

    void raise(Sender& sender, const Args& args) const {
        auto now = handlers_; // a handler may attach or detach
        for (auto& [who, fn] : now) fn(sender, args);
    }

private:
    std::vector<std::pair<const void*, Handler>> handlers_;
};

} // namespace outpost
