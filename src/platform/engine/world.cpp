/*
 * Runs the game world: it advances the clocks, calls component hooks, builds objects from scene
 * data, removes them and switches scenes. step drives one frame, and most of the other methods
 * only queue work while it runs, such as removals and pending loads, which step carries out near
 * its end. The flags in_frame_ and busy_ decide whether a removal happens at once or waits. Scenes
 * and prefabs both go through build, which makes objects and fills their fields, and then
 * run_creation_hooks, so a hook finds the whole batch in place. The world owns its objects, and
 * the list of components only points into them.
 */
#include "platform/engine/world.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/build_list.h"
#include "platform/engine/first_values.h"
#include "platform/engine/reflect/type_info.h"
#include "platform/prefs/memory_prefs.h"

namespace outpost {

namespace {
// Where a scene's file is below the data folder.
std::string scene_file(std::string_view name) {
    return "scenes/" + std::string(name) + ".json";
}
} // namespace

Assets& world_assets(World& w) {
    return w.assets();
}

namespace {

// Lets field values refer to other objects of the same SceneData by id. It relies on made running
// parallel to data.objects, so the index of a matching entry is also the index of the object built
// from it. It holds references only and must not outlive the build call that creates it.
class ApplyCtx : public ValueCtx {
public:
    ApplyCtx(World& w, const SceneData& d, const std::vector<SceneObject*>& made)
        : world_(w), data_(d), made_(made) {}
    World* world() const override { return &world_; }
    SceneObject* resolve(std::string_view ref, std::string& err) const override {
        // An entry without an id cannot be referred to, and with two equal ids the first one wins.
        for (size_t i = 0; i < data_.objects.size(); ++i)
            if (!data_.objects[i].id.empty() && data_.objects[i].id == ref) return made_[i];
        err = "dangling reference '" + std::string(ref) + "'";
        return nullptr;
    }

private:
    World& world_;
    const SceneData& data_;
    const std::vector<SceneObject*>& made_;
};

} // namespace

// Hands out one set of BuildLists per nesting depth and gives it back when the scope ends. The
// first lease takes set 0, one taken while it lives takes set 1, and once both have ended the next
// lease gets set 0 again. Leases must therefore end in the reverse order they began, which scoped
// variables ensure.
class World::BuildLease {
public:
    explicit BuildLease(World& w) : w_(w) {
        if (w_.build_depth_ == w_.build_lists_.size())
            w_.build_lists_.push_back(std::make_unique<BuildLists>());
        // The sets sit behind unique_ptr, so this pointer stays valid when a deeper lease makes
        // build_lists_ grow.
        lists = w_.build_lists_[w_.build_depth_++].get();
        // Sets are reused, so entries of the last user are dropped here; clearing a vector keeps
        // its capacity.
        lists->made.clear();
        lists->all.clear();
        lists->first_added.clear();
    }
    ~BuildLease() { --w_.build_depth_; }
    BuildLease(const BuildLease&) = delete;
    BuildLease& operator=(const BuildLease&) = delete;
    BuildLists* lists;

private:
    World& w_;
};

const std::string& SceneLoad::error() const {
    // A SceneLoad without state still has to return a reference, so it gets one to a string that
    // outlives the call.
    static const std::string none;
    return state_ ? state_->error : none;
}

// Members are set up in the order the header declares them: log_ exists before scheduler_ takes
// it, while assets_ receives this before the scheduler, object and service members exist, so its
// constructor must not use them.
World::World(WorldConfig config)
    : random_(config.seed), prefs_(config.prefs),
      assets_(config.data_dir.empty() ? default_data_dir() : config.data_dir, this),
      scheduler_(log_) {
    // A world is a run of the game: what the last one left in statics is not this one's.
    restore_first_values();
    if (!prefs_) {
        own_prefs_ = std::make_unique<MemoryPrefs>();
        prefs_ = own_prefs_.get();
    }
    // Nobody listens to the log yet: the reason is kept for whoever asks for an index.
    build_list_error_ = read_build_list(assets_, build_list_);
}

// Order matters: the scheduler drops its work while the components still exist, the plain
// component pointers go before the objects that own the components, and services outlast both.
World::~World() {
    scheduler_.clear();
    // Tear down without hooks: the world is going away, not the scene.
    components_.clear();
    objects_.clear();
    services_.clear();
}

void World::set_time_scale(float s) {
    // NaN fails the comparison as well, so it ends up as 0 just like a negative scale.
    time_.scale = s > 0 ? s : 0;
}

// --- frame ---------------------------------------------------------------------------------

void World::step(double frame_time) {
    // Declared first, so it ends last: by then in_frame_ is false again, and removals still queued
    // are carried out on the way out.
    Busy busy(*this);
    in_frame_ = true;
    // Written as a negated test so that NaN becomes 0 too and never enters the clock sums.
    if (!(frame_time > 0)) frame_time = 0;
    // The clocks sum in double so that long runs of 1/60 s frames stay on whole seconds.
    double delta = frame_time * static_cast<double>(time_.scale);
    time_.unscaled_delta = static_cast<float>(frame_time);
    time_.unscaled_now += frame_time;
    time_.delta = static_cast<float>(delta);
    time_.now += delta;
    time_.since_level_load += delta;
    // recent_deltas_ is a ring of the last 8 scaled deltas, indexed by the frame number before it
    // goes up. With frame at 9, slot 1 is overwritten, frame becomes 10 and n is 8. Because the
    // count goes up before n is taken, early frames average only the slots filled so far and the
    // division has at least one entry.
    recent_deltas_[time_.frame % recent_deltas_.size()] = time_.delta;
    ++time_.frame;
    size_t n = std::min<size_t>(time_.frame, recent_deltas_.size());
    float sum = 0;
    for (size_t i = 0; i < n; ++i) sum += recent_deltas_[i];
    time_.smooth_delta = sum / static_cast<float>(n);
    scheduler_.set_clock(time_.frame, time_.now);
    input_.begin_frame();
    for (auto& [t, s] : services_) s->before_frame(*this);

    // The size is read again each round, so a component added by a start hook can itself start in
    // this same frame. Indexing is needed because such an addition may move the vector's storage.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->started_ && c->created_ && c->enabled_ && !c->removed_ &&
            c->object_->active_in_hierarchy()) {
            c->started_ = true;
            c->on_start();
        }
    }
    // The count is fixed before the loop, so components added by a frame hook wait for the next
    // frame. Nothing leaves components_ meanwhile, since removals asked for in a frame stay
    // queued.
    size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->enabled_ && !c->removed_ && c->object_->active_in_hierarchy())
            c->on_frame();
    }
    for (auto& [t, s] : services_) s->after_frame_hooks(*this);
    scheduler_.run_due_calls();
    run_timed_removals();
    scheduler_.resume_due();
    process_removals();
    if (pending_load_ && !pending_load_->data &&
        !assets_.awaited(scene_file(pending_load_->name))) {
        // its files are in: read it now, or end the wait with why it cannot be
        std::string err;
        pending_load_->data = scene_data(pending_load_->name, err);
        if (!pending_load_->data) {
            // Only load_scene_async queues a load without data, and it sets async on it, so async
            // needs no check here.
            pending_load_->async->done = true;
            pending_load_->async->error = err;
            log_.write("error: " + err);
            pending_load_.reset();
        }
    }
    if (pending_load_ && pending_load_->data) {
        // An asynchronous load asked for while frame is 5 stores 5, so it cannot pass during that
        // step and is ready at the end of frame 6 at the earliest. A plain load has no state and
        // goes through in the frame that asked for it.
        bool ready = !pending_load_->async || pending_load_->async->requested_frame < time_.frame;
        if (ready) {
            // Taken out of the slot first: a hook of the new scene may ask for another
            // asynchronous load, which would otherwise replace and free the load being carried
            // out.
            std::unique_ptr<PendingLoad> load = std::move(pending_load_);
            perform_load(*load);
        }
    }
    in_frame_ = false;
}

void World::interrupt() {
    Busy busy(*this);
    size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->enabled_ && !c->removed_ && c->object_->active_in_hierarchy())
            c->on_interrupt();
    }
}

// --- objects -------------------------------------------------------------------------------

void World::register_component(Component* c) {
    // Components and objects draw their serials from the same counter.
    c->serial_ = next_serial_++;
    components_.push_back(c);
}

// Makes a bare object and links it to its parent from both sides. The world owns it through
// unique_ptr, so the returned pointer survives growth of objects_. It takes on the parent's active
// state in the hierarchy, and no hook runs.
SceneObject* World::create_object(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject* o = objects_.back().get();
    o->serial_ = next_serial_++;
    if (parent) {
        o->transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&o->transform_);
        o->active_in_hierarchy_ = parent->active_in_hierarchy_;
    }
    return o;
}

// Flags the whole subtree at once, so searches and the frame loops skip it from now on although
// its memory stays until process_removals.
void World::mark_removed(SceneObject* o) {
    o->removed_ = true;
    for (auto& c : o->components_) c->removed_ = true;
    for (Transform* t : o->transform_.children()) mark_removed(&t->object());
}

void World::destroy(SceneObject* o) {
    if (!o || o->removed_) return;
    mark_removed(o);
    // Only the top object is queued, because teardown walks down to the children. One already
    // flagged, for instance through its parent, was turned away above.
    removal_queue_.push_back(o);
    if (busy_ == 0 && !in_frame_) process_removals();
}

void World::destroy(Component* c) {
    if (!c || c->removed_) return;
    c->removed_ = true;
    component_removal_queue_.push_back(c);
    if (busy_ == 0 && !in_frame_) process_removals();
}

void World::destroy_after(SceneObject* o, float seconds) {
    if (!o) return;
    // The due time is on the scaled clock: with a scale of 0.5, a delay of 2 seconds takes 4
    // seconds of frame time, and with a scale of 0 it does not run down.
    timed_removals_.push_back({Ref<SceneObject>(o), time_.now + static_cast<double>(seconds)});
}

void World::run_timed_removals() {
    if (timed_removals_.empty()) return;
    for (auto& r : timed_removals_)
        if (r.object && r.due <= time_.now + Scheduler::kTimeSlack) {
            // This runs inside step, so destroy only flags and queues. No hook can add to
            // timed_removals_ while the loop walks it.
            destroy(r.object.get());
            r.object.reset();
        }
    // Drops the entries just handled along with those whose object had already gone some other
    // way.
    std::erase_if(timed_removals_, [](const TimedRemoval& r) { return !r.object; });
}

void World::keep_across_loads(SceneObject* o) {
    if (!o) return;
    // perform_load looks only at root objects, so the flag goes on the root and keeps the whole
    // tree. The root is looked up now; moving the object to another parent later does not move the
    // flag.
    o->transform_.root().object().kept_ = true;
}

void World::tear_down(Component* c) {
    // Sequences and delayed calls stop before the hooks. A component whose on_create never ran
    // gets no disable or destroy hook either.
    scheduler_.stop_all(*c);
    scheduler_.cancel_invokes(*c);
    if (c->created_) {
        c->hook_disable();
        c->on_destroy();
    }
    scheduler_.stop_all(*c); // hooks may have started more
    scheduler_.cancel_invokes(*c);
}

void World::tear_down(SceneObject* o) {
    // An object's own components are torn down before its children. Sizes are read each round
    // because a hook may change these lists.
    for (size_t i = 0; i < o->components_.size(); ++i) tear_down(o->components_[i].get());
    for (size_t i = 0; i < o->transform_.children().size(); ++i)
        tear_down(&o->transform_.children()[i]->object());
}

void World::process_removals() {
    while (!removal_queue_.empty() || !component_removal_queue_.empty()) {
        PoolVector<SceneObject*> objs;
        // The queues are swapped into locals because the hooks below may ask for more removals,
        // which would otherwise grow the very lists being walked.
        objs.swap(removal_queue_);
        PoolVector<Component*> comps;
        comps.swap(component_removal_queue_);
        // A component whose whole object is going is left to the object's teardown, so it is not
        // torn down from both lists.
        for (Component* c : comps)
            if (!c->object_->removed_) tear_down(c);
        for (SceneObject* o : objs) tear_down(o);

        // components_ does not own what it points to, so its pointers must go before the owners
        // below free the components.
        std::erase_if(components_, [](Component* c) { return c->removed_; });
        for (Component* c : comps) {
            if (c->object_->removed_) continue;
            auto& list = c->object_->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        // Takes each queued object out of its parent's list of children while both still exist; a
        // surviving parent would otherwise point at a freed transform.
        for (SceneObject* o : objs)
            if (Transform* p = o->transform_.parent()) p->detach_child(&o->transform_);
        // children go with their parents; their transforms must not point at freed parents
        std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->removed_; });
    }
}

SceneObject* World::instantiate(const Prefab& prefab) {
    Busy busy(*this);
    BuildLease lease(*this);
    build(*prefab.data, nullptr, lease.lists->made, lease.lists->all);
    run_creation_hooks(lease.lists->all);
    return lease.lists->made.empty() ? nullptr : lease.lists->made.front();
}

SceneObject* World::instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                                SceneObject* parent) {
    Busy busy(*this);
    BuildLease lease(*this);
    std::vector<SceneObject*>& made = lease.lists->made;
    build(*prefab.data, parent, made, lease.lists->all);
    if (made.empty()) return nullptr;
    // Placed after building but before the creation hooks, so on_create already sees the final
    // position and rotation.
    made.front()->transform().set_position(position);
    made.front()->transform().set_rotation(rotation);
    run_creation_hooks(lease.lists->all);
    return made.front();
}

// Works in three passes: objects, then components, then field values. Fields come last because a
// reference may name an object that stands later in the data. A nested prefab goes through all
// three passes before its entry continues, so the outer scene's values land on top of the prefab's
// own.
void World::build(const SceneData& data, SceneObject* parent, std::vector<SceneObject*>& made,
                  std::vector<SceneObject*>& all) {
    // `made` is the caller's; a prefab copy inside gets lists of its own depth.
    BuildLease inner(*this);
    made.reserve(data.objects.size());
    for (const ObjectData& od : data.objects) {
        // A parent must stand earlier in data.objects than its children, since made holds only the
        // entries built so far. An entry with parent 1 hangs below made[1]; one with a negative
        // parent hangs below the object passed in, or is a root if that is null.
        SceneObject* p = od.parent >= 0 ? made[static_cast<size_t>(od.parent)] : parent;
        SceneObject* o = nullptr;
        if (od.prefab) {
            BuildLease copy(*this);
            // The copy fills its own made but shares all, so its inner objects get their hooks in
            // sequence with the rest. The prefab needs at least one object, because the first one
            // stands for the entire copy.
            build(*od.prefab->data, p, copy.lists->made, all);
            o = copy.lists->made.front();
            if (od.has_name) o->name_ = od.name;
            if (od.has_tag) o->tag_ = od.tag;
            if (od.has_layer) o->layer_ = od.layer;
            if (od.has_position) o->transform_.local_position_ = od.position;
            if (od.has_rotation) o->transform_.local_rotation_ = od.rotation;
            if (od.has_scale) o->transform_.local_scale_ = od.scale;
            // The copy was built with the prefab's own active flag, so only an override that
            // differs from it calls for a refresh.
            if (od.has_active && od.active != o->active_self_) {
                o->active_self_ = od.active;
                o->refresh_active(false);
            }
        } else {
            o = create_object(od.name, p);
            o->tag_ = od.tag;
            o->layer_ = od.layer;
            o->active_self_ = od.active;
            // An active object below an inactive parent keeps active_self_ true but is inactive in
            // the hierarchy. The parent's value is already final here because parents are built
            // first.
            o->active_in_hierarchy_ = od.active && (!p || p->active_in_hierarchy_);
            o->transform_.local_position_ = od.position;
            o->transform_.local_rotation_ = od.rotation;
            o->transform_.local_scale_ = od.scale;
            all.push_back(o);
        }
        made.push_back(o);
    }
    Transform::touch();
    std::vector<size_t>& first_added = inner.lists->first_added;
    first_added.resize(data.objects.size());
    for (size_t i = 0; i < data.objects.size(); ++i) {
        // Remembers how many components the object had before this entry's own are attached. If a
        // prefab copy brought 2, the entry's first component sits at index 2, and the last pass
        // finds it as first_added[i] + k. This needs attach to append exactly one component per
        // call.
        first_added[i] = made[i]->components_.size();
        for (const ComponentData& cd : data.objects[i].components) {
            Component* c = made[i]->attach(cd.type->make(), false);
            c->type_ = cd.type;
            c->enabled_ = cd.enabled;
        }
    }
    ApplyCtx ctx(*this, data, made);
    auto apply = [&](const ObjectData& od, Component* c, const TypeInfo* type,
                     const nlohmann::json& fields) {
        // nlohmann::json keeps object keys sorted by default, so fields are written in key order,
        // not file order. An after_write runs straight after its own field and cannot count on
        // later ones being set.
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const TypeInfo* owner = nullptr;
            const FieldInfo* f = type->find_field(it.key(), &owner);
            // The field may belong to a base type, so its address is taken from the component seen
            // as the type that declares it.
            void* self = owner->self(c);
            std::string err;
            // checked when the file was read; a failure here is a fault of ours
            if (!f->type->read_json(f->address(self), it.value(), ctx, err))
                log_.write("error: " + data.file + ": object '" + od.path + "': field '" + f->name +
                           "': " + err);
            else if (f->after_write)
                f->after_write(self);
        }
    };
    for (size_t i = 0; i < data.objects.size(); ++i) {
        const ObjectData& od = data.objects[i];
        auto& comps = made[i]->components_;
        // Overrides for a prefab's components are keyed by type name and apply to the copy's top
        // object. Only the first component of exactly that type receives them, and the prefab's
        // own come before those this entry added.
        if (od.prefab && od.prefab_fields.is_object())
            for (auto t = od.prefab_fields.begin(); t != od.prefab_fields.end(); ++t) {
                const TypeInfo* type = registry().find(t.key());
                for (auto& c : comps)
                    if (c->type_ == type) {
                        apply(od, c.get(), type, t.value());
                        break;
                    }
            }
        for (size_t k = 0; k < od.components.size(); ++k)
            apply(od, comps[first_added[i] + k].get(), od.components[k].type,
                  od.components[k].fields);
    }
}

// Goes object by object and gives each component on_create and then its enable hook before moving
// on. An early hook can thus meet objects whose fields are filled but whose own on_create has not
// run. Components on inactive objects are passed over and stay uncreated.
void World::run_creation_hooks(const std::vector<SceneObject*>& objs) {
    for (SceneObject* o : objs) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            // Checked before each component, since the previous one's hook may have removed or
            // deactivated the object.
            if (o->removed_ || !o->active_in_hierarchy_) break;
            Component* c = o->components_[i].get();
            if (c->created_ || c->removed_) continue;
            // Set before the call, so that anything on_create triggers already finds the component
            // marked and does not create it twice.
            c->created_ = true;
            c->on_create();
            // enabled_ is read after on_create, so a component that switches itself off there gets
            // no enable hook from here.
            if (c->enabled_ && o->active_in_hierarchy_) c->hook_enable();
        }
    }
}

// --- finding -------------------------------------------------------------------------------

namespace {
// Compares from the last name upwards, and the path must reach a root. "Canvas/Shop/Buy" checks
// Buy, then its parent Shop, then Canvas, which may have no parent; "Shop/Buy" does not match that
// same object.
bool path_matches(const SceneObject& o, std::string_view path) {
    const SceneObject* cur = &o;
    while (true) {
        size_t slash = path.rfind('/');
        std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!cur || cur->name() != last) return false;
        if (slash == std::string_view::npos) return cur->parent() == nullptr;
        path = path.substr(0, slash);
        cur = cur->parent();
    }
}

SceneObject* find_in(const std::vector<std::unique_ptr<SceneObject>>& objects, std::string_view key,
                     bool include_inactive) {
    // A slash anywhere makes the key a path, so an object whose own name contains a slash is not
    // found by that name.
    bool is_path = key.find('/') != std::string_view::npos;
    for (auto& o : objects) {
        if (o->is_removed() || (!include_inactive && !o->active_in_hierarchy())) continue;
        if (is_path ? path_matches(*o, key) : o->name() == key) return o.get();
    }
    return nullptr;
}
} // namespace

SceneObject* World::find(std::string_view k) const {
    return find_in(objects_, k, false);
}
SceneObject* World::find_any(std::string_view k) const {
    return find_in(objects_, k, true);
}

SceneObject* World::find_with_tag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->is_removed() && o->active_in_hierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

void World::find_all_with_tag(std::string_view tag, std::vector<SceneObject*>& out) const {
    // Appends without clearing, so results add to whatever the caller's vector already holds.
    for (auto& o : objects_)
        if (!o->is_removed() && o->active_in_hierarchy() && o->tag() == tag) out.push_back(o.get());
}

size_t World::count_with_tag(std::string_view tag) const {
    size_t n = 0;
    for (auto& o : objects_)
        if (!o->is_removed() && o->active_in_hierarchy() && o->tag() == tag) ++n;
    return n;
}

SceneObject* World::main_camera() const {
    return find_with_tag("MainCamera");
}

// --- scenes --------------------------------------------------------------------------------

bool World::resolve_scene(std::string_view key, std::string& name, int& index, std::string& err) {
    // A key made only of digits is taken as a build index, so a scene named that way cannot be
    // asked for by name.
    bool numeric = !key.empty() &&
                   std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (numeric) {
        long long i = std::atoll(std::string(key).c_str());
        if (i < 0 || i >= static_cast<long long>(build_list_.size())) {
            err = "no scene with build index " + std::string(key);
            if (!build_list_error_.empty()) err += " (" + build_list_error_ + ")";
            return false;
        }
        index = static_cast<int>(i);
        name = build_list_[static_cast<size_t>(i)];
        return true;
    }
    name = std::string(key);
    // A name missing from the build list is no error here: it keeps index -1, and whether its file
    // exists shows when scene_data reads it. If a name is listed twice, the last position wins.
    index = -1;
    for (size_t i = 0; i < build_list_.size(); ++i)
        if (build_list_[i] == key) index = static_cast<int>(i);
    return true;
}

const SceneData* World::scene_data(std::string_view name, std::string& err) {
    // A scene is read once and then served from the cache, so later changes to its file are not
    // seen by this world. Failures are not stored, and the next request tries again.
    for (auto& [n, d] : scene_cache_)
        if (n == name) return d.get();
    if (name.empty() || name.find('/') != std::string_view::npos ||
        name.find("..") != std::string_view::npos) {
        err = "no scene called '" + std::string(name) + "'";
        return nullptr;
    }
    std::string file = scene_file(name);
    std::string text;
    if (!assets_.read_file(file, text, err)) {
        err = "no scene called '" + std::string(name) + "' (" + err + ")";
        return nullptr;
    }
    auto data = read_scene_data(*this, text, file, err);
    if (!data) return nullptr;
    if (err = check_scene(*data); !err.empty()) return nullptr;
    scene_cache_.emplace_back(std::string(name), std::move(data));
    // The data sits behind unique_ptr, so this pointer stays valid as the cache grows, and a
    // pending load can hold it across frames.
    return scene_cache_.back().second.get();
}

std::string World::load_scene(int build_index) {
    return load_scene(std::to_string(build_index));
}

std::string World::load_scene(std::string_view key) {
    auto load = std::make_unique<PendingLoad>();
    std::string err;
    if (!resolve_scene(key, load->name, load->index, err)) return err;
    load->data = scene_data(load->name, err);
    if (!load->data) return err;
    // Within a frame, an empty result means only that the scene was read and checked. The switch
    // comes at the end of step, and a later request may still replace it.
    if (in_frame_) {
        set_pending_load(std::move(load));
        return {};
    }
    perform_load(*load);
    return {};
}

SceneLoad World::load_scene_async(std::string_view key) {
    SceneLoad op;
    op.state_ = std::make_shared<SceneLoad::State>();
    op.state_->requested_frame = time_.frame;
    auto load = std::make_unique<PendingLoad>();
    std::string err;
    bool known = resolve_scene(key, load->name, load->index, err);
    // a scene still on its way is read once it has come
    bool waits = known && assets_.awaited(scene_file(load->name));
    // The data is read inside the condition, and only for a known scene whose files are not
    // awaited. A waiting one is queued with null data, which step fills in later. On failure the
    // load already pending is left alone.
    if (!known || (!waits && !(load->data = scene_data(load->name, err)))) {
        op.state_->done = true;
        op.state_->error = err;
        log_.write("error: " + err);
        return op;
    }
    load->async = op.state_;
    set_pending_load(std::move(load));
    return op;
}

std::string World::load_scene_text(std::string_view json, std::string name, int build_index) {
    std::string err;
    auto data = read_scene_data(*this, json, name, err);
    if (!data) return err;
    if (err = check_scene(*data); !err.empty()) return err;
    auto load = std::make_unique<PendingLoad>();
    load->owned = std::move(data);
    // Text scenes bypass the cache, so the load itself owns the data, and data points at what
    // owned holds.
    load->data = load->owned.get();
    load->name = std::move(name);
    load->index = build_index;
    if (in_frame_)
        set_pending_load(std::move(load));
    else
        perform_load(*load);
    return {};
}

// The later load wins. An asynchronous one it replaces still ends, with an error, so that
// whoever waits on it goes on.
void World::set_pending_load(std::unique_ptr<PendingLoad> load) {
    // A plain load is replaced silently, since its caller has already been given an empty result.
    if (pending_load_ && pending_load_->async && !pending_load_->async->done) {
        SceneLoad::State& replaced = *pending_load_->async;
        replaced.done = true;
        replaced.error = "the load of scene '" + pending_load_->name +
                         "' was replaced by a later load of '" + load->name + "'";
        log_.write("error: " + replaced.error);
    }
    pending_load_ = std::move(load);
}

void World::perform_load(PendingLoad& load) {
    Busy busy(*this);
    // Keep a text-loaded scene's data alive while its objects are made.
    std::unique_ptr<SceneData> owned = std::move(load.owned);
    // Only roots are queued, as mark_removed covers their children. Objects are merely flagged
    // during this loop; freeing them here would change the list being walked.
    for (auto& o : objects_)
        if (!o->kept_ && !o->removed_ && !o->transform_.parent()) {
            mark_removed(o.get());
            removal_queue_.push_back(o.get());
        }
    // This may run inside step, so the flag is put back afterwards. Until then in_frame() is false
    // for the old scene's destroy hooks and the new scene's creation hooks.
    bool was_in_frame = in_frame_;
    in_frame_ = false;
    process_removals();
    scene_name_ = load.name;
    scene_index_ = load.index;
    time_.since_level_load = 0;
    BuildLease lease(*this);
    build(*load.data, nullptr, lease.lists->made, lease.lists->all);
    for (auto& [t, s] : services_) s->scene_loaded(*this, *load.data);
    run_creation_hooks(lease.lists->all);
    // Carries out removals the creation hooks asked for, so the reserve below counts only the
    // components that remain.
    process_removals();
    // A couple of sequences a component at once: a level's crowd then starts its fights
    // without growing the pool.
    scheduler_.reserve(2 * components_.size());
    in_frame_ = was_in_frame;
    // Set last: hooks run during the load still see it as unfinished, and whoever polls it finds
    // the new scene complete.
    if (load.async) load.async->done = true;
}

} // namespace outpost
