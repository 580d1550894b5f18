#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/app/app_state.h"
#include "platform/engine/assets.h"
#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/pool_containers.h"
#include "platform/engine/prefab.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/time.h"
#include "platform/input/input_state.h"

namespace outpost {

class PrefsStore;
class World;

// Something of the platform that lives beside the scene (physics, navigation, animation)
// and takes part in the frame at fixed points.
class Service {
public:
    virtual ~Service() = default;
    // A scene file's objects exist with their field values, before any of their hooks run.
    virtual void scene_loaded(World&, const SceneData&) {}
    virtual void before_frame(World&) {}
    virtual void after_frame_hooks(World&) {}
};

struct WorldConfig {
    uint64_t seed = 1;
    std::string data_dir;        // empty: OUTPOST_DATA from the environment, else the build's
    PrefsStore* prefs = nullptr; // not owned; nullptr: an in-memory store of the world's own
};

// A shared view of an asynchronous scene load.
class SceneLoad {
public:
    bool done() const { return state_ && state_->done; }
    const std::string& error() const;
    explicit operator bool() const { return static_cast<bool>(state_); }

private:
    friend class World;
    struct State {
        bool done = false;
        std::string error;
        uint64_t requested_frame = 0;
    };
    std::shared_ptr<State> state_;
};

// The running game: objects, components, scenes, clocks and services.
//
// One frame, `step(frame_time)`, always runs in this order:
//   1. clocks advance (delta = frame time x time scale), input edges are worked out,
//      services' before_frame
//   2. start hooks of components that have not started, in creation order
//   3. frame hooks of started, enabled components on active objects, in creation order
//   4. services' after_frame_hooks (navigation agents move, animation advances)
//   5. due delayed calls, by due time then by the order they were asked for; timed removals
//   6. timed sequences whose wait is over, in the order they were started
//   7. removals asked for during the frame: disable and destroy hooks, then the objects go
//      (a removed object gets no other hook after the call that removed it)
//   8. scene loads: a plain load asked for during this frame, an asynchronous load asked for
//      in an earlier frame
class World {
public:
    // Puts the statics kept with their first values (first_values.h) back to them: each world
    // is a run of the game of its own. Scene loads within the world leave them as they are.
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void step(double frame_time);
    bool in_frame() const { return in_frame_; }
    // The player's attention went elsewhere (the page hidden, a call, the window left): every
    // started, enabled component on an active object hears it through on_interrupt, in
    // creation order, between frames. Nothing of a frame runs.
    void interrupt();

    // While the world runs hooks, removals wait; when the outermost hook returns outside a
    // frame they happen at once, so a removal asked for between frames is done when it
    // returns and never pulls an object from under a running hook.
    class Busy {
    public:
        explicit Busy(World& w) : w_(w) { ++w_.busy_; }
        ~Busy() {
            if (--w_.busy_ == 0 && !w_.in_frame_) w_.process_removals();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        World& w_;
    };

    // --- time
    const Time& time() const { return time_; }
    void set_time_scale(float s);
    float time_scale() const { return time_.scale; }

    // --- services of the world
    Log& log() { return log_; }
    Random& random() { return random_; }
    PrefsStore& prefs() { return *prefs_; }
    AppState& app() { return app_; }
    InputState& input() { return input_; }
    Assets& assets() { return assets_; }
    Scheduler& scheduler() { return scheduler_; }

    template <class S>
    S* service() const;
    template <class S, class... A>
    S& add_service(A&&... args);

    // --- objects
    SceneObject* create_object(std::string name, SceneObject* parent = nullptr);
    // Removal happens at the end of the frame (at once between frames).
    void destroy(SceneObject* o);
    void destroy(Component* c);
    void destroy_after(SceneObject* o, float seconds);
    void keep_across_loads(SceneObject* o);
    // A copy of a prefab at a world position and rotation; its creation and enable hooks
    // have run when this returns.
    SceneObject* instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                             SceneObject* parent = nullptr);
    SceneObject* instantiate(const Prefab& prefab);

    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    // The first active object with that name, or at that path ("Canvas/Shop/Buy").
    SceneObject* find(std::string_view name_or_path) const;
    // The same, inactive objects included.
    SceneObject* find_any(std::string_view name_or_path) const;
    SceneObject* find_with_tag(std::string_view tag) const;
    void find_all_with_tag(std::string_view tag, std::vector<SceneObject*>& out) const;
    size_t count_with_tag(std::string_view tag) const;
    template <class T>
    T* find_component(bool include_inactive = false) const;
    template <class T>
    void find_components(std::vector<T*>& out, bool include_inactive = false) const;
    // The first active object tagged "MainCamera".
    SceneObject* main_camera() const;
    // Components in creation order (removed ones are dropped at the end of the frame).
    const std::vector<Component*>& components() const { return components_; }

    // --- scenes
    void set_build_list(std::vector<std::string> names) {
        build_list_ = std::move(names);
        build_list_error_.clear();
    }
    const std::vector<std::string>& build_list() const { return build_list_; }
    // Why the data folder's build list could not be read (the list is empty then), else empty.
    // Loading by build index says it too.
    const std::string& build_list_error() const { return build_list_error_; }
    // Loads a scene by name or build index at once between frames, or at the end of the
    // frame when asked for during one. Returns an error message, empty on success; a scene
    // that cannot be read leaves the running one as it is.
    std::string load_scene(std::string_view name_or_index);
    std::string load_scene(int build_index);
    // Done in a later frame. A load asked for before that replaces it, and it is then done
    // with an error saying so. A scene whose files have not arrived yet (Assets: packages)
    // waits for them, done only once they are in and it has loaded.
    SceneLoad load_scene_async(std::string_view name_or_index);
    // Loads scene JSON given as text (tests, tools).
    std::string load_scene_text(std::string_view json, std::string name = "Test",
                                int build_index = -1);
    int scene_index() const { return scene_index_; }
    const std::string& scene_name() const { return scene_name_; }
    // Reads and checks a scene file without loading it.
    const SceneData* scene_data(std::string_view name, std::string& err);

private:
    friend class SceneObject;
    friend class Component;

    struct PendingLoad {
        const SceneData* data = nullptr; // nullptr: its files have not arrived yet
        std::unique_ptr<SceneData> owned;
        std::string name;
        int index = -1;
        std::shared_ptr<SceneLoad::State> async;
    };
    struct TimedRemoval {
        Ref<SceneObject> object;
        double due;
    };

    void register_component(Component* c);
    void mark_removed(SceneObject* o);
    void process_removals();
    void tear_down(SceneObject* o);
    void tear_down(Component* c);
    bool resolve_scene(std::string_view name_or_index, std::string& name, int& index,
                       std::string& err);
    void set_pending_load(std::unique_ptr<PendingLoad> load);
    void perform_load(PendingLoad& load);
    // Lists of objects that building uses, one set a nesting depth (a prefab inside a prefab,
    // an instantiation from a creation hook), kept from call to call so that a spawn in play
    // allocates none.
    struct BuildLists {
        std::vector<SceneObject*> made, all;
        std::vector<size_t> first_added;
    };
    class BuildLease;
    // Makes the objects of `data` with their field values, no hooks yet. `made` receives one
    // object per entry of data.objects; `all` every object made, prefab copies' insides
    // included, in the order their hooks are to run.
    void build(const SceneData& data, SceneObject* parent, std::vector<SceneObject*>& made,
               std::vector<SceneObject*>& all);
    void run_creation_hooks(const std::vector<SceneObject*>& objs);
    void run_timed_removals();

    Log log_;
    Random random_;
    std::unique_ptr<PrefsStore> own_prefs_;
    PrefsStore* prefs_;
    AppState app_;
    InputState input_;
    Assets assets_;
    Scheduler scheduler_;
    Time time_;
    std::array<float, 8> recent_deltas_{};
    bool in_frame_ = false;
    int busy_ = 0;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;
    // From the block pool: each round of removals swaps its queue out and frees it.
    PoolVector<SceneObject*> removal_queue_;
    PoolVector<Component*> component_removal_queue_;
    std::vector<TimedRemoval> timed_removals_;
    uint64_t next_serial_ = 1;
    std::vector<std::unique_ptr<BuildLists>> build_lists_;
    size_t build_depth_ = 0;

    std::vector<std::string> build_list_;
    std::string build_list_error_;
    std::string scene_name_;
    int scene_index_ = -1;
    std::vector<std::pair<std::string, std::unique_ptr<SceneData>>> scene_cache_;
    std::unique_ptr<PendingLoad> pending_load_;

    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;
};

template <class S>
S* World::service() const {
    for (auto& [t, s] : services_)
        if (t == std::type_index(typeid(S))) return static_cast<S*>(s.get());
    return nullptr;
}

template <class S, class... A>
S& World::add_service(A&&... args) {
    auto s = std::make_unique<S>(std::forward<A>(args)...);
    S& ref = *s;
    services_.emplace_back(std::type_index(typeid(S)), std::move(s));
    return ref;
}

template <class T>
T* World::find_component(bool include_inactive) const {
    for (auto& o : objects_) {
        if (o->is_removed() || (!include_inactive && !o->active_in_hierarchy())) continue;
        if (T* c = o->get_component<T>()) return c;
    }
    return nullptr;
}

template <class T>
void World::find_components(std::vector<T*>& out, bool include_inactive) const {
    for (auto& o : objects_) {
        if (o->is_removed() || (!include_inactive && !o->active_in_hierarchy())) continue;
        o->get_components<T>(out);
    }
}

} // namespace outpost
