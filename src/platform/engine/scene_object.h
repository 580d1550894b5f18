#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace outpost {

class Component;
class World;

inline bool component_alive(const Component* c);

// A named thing in a scene: tag, layer (0 to 31), an own active flag, a transform and its
// components. It is active in the hierarchy when it and all its ancestors are active.
class SceneObject : public Pooled {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string t) { tag_ = std::move(t); }
    bool compare_tag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void set_layer(int layer);

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool on);
    bool is_removed() const { return removed_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const;
    World& world() const { return *world_; }
    LifeSlot* life_slot() const { return life_; }
    uint64_t serial() const { return serial_; }

    // Names from the root down, joined by '/'.
    std::string path() const;

    using Components =
        std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;
    const Components& components() const { return components_; }

    // Adds a new component; its creation and enable hooks run at once when the object is
    // active.
    template <class T>
    T* add_component();

    template <class T>
    T* get_component() const;
    template <class T>
    void get_components(std::vector<T*>& out) const;
    // This object first, then its descendants depth first.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const;
    template <class T>
    T* get_component_in_parent() const;

private:
    friend class World;
    friend class Transform;
    friend class Component;

    Component* attach(std::unique_ptr<Component> c, bool run_hooks);
    void hierarchy_changed();
    void refresh_active(bool run_hooks);
    // f on this object, then on its descendants depth first until f returns true; inactive
    // ones are skipped unless asked for, but the object itself is always visited, as an
    // inactive object still holds its own components.
    template <class F>
    bool visit_children(F&& f, bool include_inactive) const;

    World* world_;
    LifeSlot* life_;
    uint64_t serial_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool removed_ = false;
    bool kept_ = false;
    Transform transform_;
    Components components_;
};

template <class T>
T* SceneObject::add_component() {
    return static_cast<T*>(attach(std::make_unique<T>(), true));
}

template <class T>
T* SceneObject::get_component() const {
    for (auto& c : components_)
        if (component_alive(c.get()))
            if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
void SceneObject::get_components(std::vector<T*>& out) const {
    for (auto& c : components_)
        if (component_alive(c.get()))
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class F>
bool SceneObject::visit_children(F&& f, bool include_inactive) const {
    if (f(*this)) return true;
    if (!include_inactive && !active_in_hierarchy_) return false;
    for (Transform* t : transform_.children()) {
        const SceneObject& child = t->object();
        if ((include_inactive || child.active_in_hierarchy_) && child.visit_children(f, include_inactive))
            return true;
    }
    return false;
}

template <class T>
T* SceneObject::get_component_in_children(bool include_inactive) const {
    T* found = nullptr;
    visit_children([&](const SceneObject& o) { return (found = o.get_component<T>()) != nullptr; },
                   include_inactive);
    return found;
}

template <class T>
void SceneObject::get_components_in_children(std::vector<T*>& out, bool include_inactive) const {
    visit_children(
        [&](const SceneObject& o) {
            o.get_components<T>(out);
            return false;
        },
        include_inactive);
}

template <class T>
T* SceneObject::get_component_in_parent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->object().get_component<T>()) return c;
    return nullptr;
}

} // namespace outpost

#include "platform/engine/component.h"
