/*
 * Keeps each object's active state in step with its ancestors and runs component hooks as that
 * state changes. Both a change of the object's own flag and a change of parent lead to
 * refresh_active, which updates this object before its children, since each child reads its
 * parent's result. Components attached while the object is inactive get their creation hook on its
 * first activation.
 */
#include "platform/engine/scene_object.h"

#include "platform/engine/component.h"
#include "platform/engine/world.h"

namespace outpost {

LifeSlot* life_slot_of(const SceneObject* o) { return o->life_slot(); }
LifeSlot* life_slot_of(const Transform* t) { return t->object().life_slot(); }

SceneObject::SceneObject(World& world, std::string name)
    : world_(&world), life_(acquire_life_slot()), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() { release_life_slot(life_); }

void SceneObject::set_layer(int layer) {
    // An out-of-range layer is ignored: set_layer(32) leaves the old value.
    if (layer >= 0 && layer < 32) layer_ = layer;
}

SceneObject* SceneObject::parent() const {
    return transform_.parent() ? &transform_.parent()->object() : nullptr;
}

std::string SceneObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->object().name() + "/" + p;
    return p;
}

Component* SceneObject::attach(std::unique_ptr<Component> c, bool run_hooks) {
    Component* raw = c.get();
    raw->object_ = this;
    raw->life_ = acquire_life_slot();
    components_.push_back(std::move(c));
    world_->register_component(raw);
    if (run_hooks && active_in_hierarchy_ && !removed_) {
        World::Busy busy(*world_);
        // Set before the hook, so that if on_create turns the object off and on again,
        // refresh_active doesn't create the component twice.
        raw->created_ = true;
        raw->on_create();
        // Tested again because on_create may have disabled the component or deactivated the
        // object.
        if (raw->enabled_ && active_in_hierarchy_) raw->hook_enable();
    }
    return raw;
}

void SceneObject::set_active(bool on) {
    if (active_self_ == on) return;
    World::Busy busy(*world_);
    active_self_ = on;
    refresh_active(true);
}

void SceneObject::hierarchy_changed() {
    World::Busy busy(*world_);
    refresh_active(true);
}

void SceneObject::refresh_active(bool run_hooks) {
    // Reads the parent's stored result, not its ancestors, so the parent must be up to date first.
    bool parent_active = !transform_.parent() || transform_.parent()->object().active_in_hierarchy_;
    bool now = active_self_ && parent_active;
    if (now != active_in_hierarchy_) {
        active_in_hierarchy_ = now;
        if (run_hooks && !removed_) {
            // Hooks may change the hierarchy, so components are walked by index and checked.
            for (size_t i = 0; i < components_.size(); ++i) {
                Component* c = components_[i].get();
                if (c->removed_) continue;
                if (now) {
                    // An earlier hook turned the object off again, so the remaining components
                    // must not be enabled.
                    if (!active_in_hierarchy_) break;
                    if (!c->created_) {
                        c->created_ = true;
                        c->on_create();
                    }
                    if (c->enabled_ && active_in_hierarchy_) c->hook_enable();
                } else {
                    // Running sequences are stopped before the disable hook.
                    world_->scheduler().stop_all(*c);
                    c->hook_disable();
                }
            }
        }
    }
    // The size is read again on each pass because hooks may add or remove children.
    for (size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->object().refresh_active(run_hooks);
}

} // namespace outpost
