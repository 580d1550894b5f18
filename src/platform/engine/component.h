#pragma once
#include <string_view>

#include "platform/engine/block_pool.h"
#include "platform/engine/ref.h"
#include "platform/engine/sequence.h"

namespace outpost {

class SceneObject;
class Transform;
class World;
struct TypeInfo;
struct SequenceState;

// Base of every behaviour attached to a scene object. The world calls the hooks:
//   on_create  once, when the component comes to life on an active object (for a component
//              on an inactive object: when that object first becomes active)
//   on_enable  each time it becomes enabled on an active object (right after on_create too)
//   on_start   once, before its first frame
//   on_frame   every frame while enabled on an active object
//   on_disable each time it stops being enabled on an active object (also before removal)
//   on_destroy once, when it is removed (only if on_create ran)
//   on_interrupt when the application loses the player's attention (World::interrupt),
//              while started and enabled on an active object
class Component : public Pooled {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void on_create() {}
    virtual void on_enable() {}
    virtual void on_start() {}
    virtual void on_frame() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_interrupt() {}

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    bool is_active_and_enabled() const;
    bool is_removed() const { return removed_; }

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const TypeInfo* type_info() const { return type_; }
    LifeSlot* life_slot() const { return life_; }

    template <class T>
    T* get_component() const;

    // Timed sequences. Starting runs the sequence up to its first wait before returning.
    // They end with this component and when its object is deactivated.
    SequenceHandle start_sequence(Sequence seq, std::string_view name = {});
    // Starts the registered operation `op` (a sequence) by name, with its one argument as
    // text; otherwise as start_sequence.
    SequenceHandle start_sequence_by_name(std::string_view op, std::string_view arg = {});
    void stop_sequence(std::string_view name);
    void stop_all_sequences();

    // Delayed calls of a registered operation of this component, in game time. An unknown
    // name does nothing.
    void invoke(std::string_view op, float delay);
    void invoke_repeating(std::string_view op, float delay, float period);
    void cancel_invokes();
    bool is_invoking(std::string_view op) const;

private:
    friend class World;
    friend class SceneObject;
    friend class Scheduler;

    SceneObject* object_ = nullptr;
    LifeSlot* life_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint64_t serial_ = 0;                // creation order across the world
    SequenceState* sequences_ = nullptr; // running sequences, newest first
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool removed_ = false;
    bool enable_hooked_ = false; // on_enable ran without a matching on_disable yet

    // Keep enable and disable hooks paired whatever order events come in.
    void hook_enable() {
        if (enable_hooked_ || removed_) return;
        enable_hooked_ = true;
        on_enable();
    }
    void hook_disable() {
        if (!enable_hooked_) return;
        enable_hooked_ = false;
        on_disable();
    }
};

// Starts a sequence under an interned name (what operations registered as sequences use).
SequenceHandle start_named_sequence(Component& c, Sequence s, uint32_t name);

} // namespace outpost

#include "platform/engine/scene_object.h"

namespace outpost {
inline bool component_alive(const Component* c) {
    return !c->is_removed();
}

template <class T>
T* Component::get_component() const {
    return object_->get_component<T>();
}
} // namespace outpost
