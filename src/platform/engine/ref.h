#pragma once
#include <cstddef>
#include <type_traits>

#include "platform/engine/life.h"

namespace outpost {

class SceneObject;
class Component;
class Transform;

LifeSlot* life_slot_of(const SceneObject* o);
LifeSlot* life_slot_of(const Component* c);
LifeSlot* life_slot_of(const Transform* t);

// A handle to a scene object, a transform or a component that reads as none once the thing
// is gone. Removal is deferred to the end of a frame, so a handle taken during a frame stays
// usable for the rest of it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { assign(p); }
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) {
        assign(other.get());
    }

    T* get() const { return (slot_ && slot_->generation == generation_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    void assign(T* p) {
        ptr_ = p;
        slot_ = p ? life_slot_of(p) : nullptr;
        generation_ = slot_ ? slot_->generation : 0;
    }

    T* ptr_ = nullptr;
    LifeSlot* slot_ = nullptr;
    uint32_t generation_ = 0;
};

} // namespace outpost
