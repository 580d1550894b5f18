#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/reflect/type_desc.h"

namespace outpost {
class AdSimulation;
}

// The simulated video network: a service, initialised with a game id, that plays
// full-screen videos by placement name.
namespace outpost::vantor {

enum class ShowResult : int { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
    std::function<void(ShowResult)> result_callback;
};

class Sdk {
public:
    struct Placement {
        std::string name;
        int loads_pending = 0;
        bool ready = false;
        std::string last_error; // of the latest failed load, cleared by a filled one
    };
    struct State {
        std::string game_id;
        bool initializing = false;
        bool initialized = false;
        std::vector<Placement> placements; // in the order first loaded
        std::string shown;                 // the placement on screen, empty when none
    };

    explicit Sdk(std::weak_ptr<AdSimulation> sim) : sim_(std::move(sim)) {}

    bool is_initialized();
    // Starts the service; it is initialised after a short while if the network can be
    // reached then. Does nothing while it is initialised or initialising.
    void initialize(const std::string& game_id);
    bool is_ready(std::string_view placement);
    // Starts loading a placement (nothing before the service is initialised).
    void load(std::string_view placement);
    // Shows a ready placement full screen; anything else shows nothing.
    void show(std::string_view placement);
    // The same, and calls back once with the outcome: failed at once (in the next frame)
    // when nothing could be shown, else skipped or finished when the video closes.
    void show(std::string_view placement, ShowOptions options);

    // --- what tests and the console observe, without counting as calls
    const State& state() const { return *state_; }
    void status(std::vector<std::string>& lines) const;

private:
    void note(std::initializer_list<std::string_view> words) const;
    Placement& placement(std::string_view name);
    void start_show(std::string_view placement, std::function<void(ShowResult)> callback);

    std::weak_ptr<AdSimulation> sim_;
    // Shared with the jobs waiting in the simulation, which may outlive this object.
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace outpost::vantor

namespace outpost {
template <>
const EnumInfo& enum_info<vantor::ShowResult>();
} // namespace outpost
