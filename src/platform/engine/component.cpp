/*
 * Connects a component to its scene object, its type's registered operations and the world's
 * scheduler. Sequence starts and delayed calls end up in the scheduler, with operation names first
 * looked up in the component's type. Enabling or disabling changes the flag first and then runs
 * the matching hook if the component is ready for it. The world is reached through the owning
 * object, so a component must be attached before it starts, stops or delays anything.
 */
#include "platform/engine/component.h"

#include "platform/engine/reflect/type_info.h"
#include "platform/engine/world.h"
#include "platform/engine/world_value_ctx.h"

namespace outpost {

LifeSlot* life_slot_of(const Component* c) { return c->life_slot(); }

// Releasing the slot changes its generation, so a Ref that still holds this component reads as
// none instead of giving out a dangling pointer.
Component::~Component() {
    if (life_) release_life_slot(life_);
}

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

bool Component::is_active_and_enabled() const {
    return enabled_ && created_ && !removed_ && object_ && object_->active_in_hierarchy();
}

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    // The flag is stored before the checks below, so a component switched off while its object is
    // inactive, or before on_create, keeps that setting although no hook runs now.
    enabled_ = on;
    if (!object_ || removed_ || !object_->active_in_hierarchy()) return;
    if (!created_) return;
    World::Busy busy(world());
    if (on)
        hook_enable();
    else
        hook_disable();
}

// Every start goes through here, whether direct, by name, from a button or a delayed call.
SequenceHandle start_named_sequence(Component& c, Sequence s, uint32_t name) {
    if (c.is_removed() || !c.object().active_in_hierarchy()) return {}; // an inactive one runs none
    return c.world().scheduler().start(c, std::move(s), name);
}

SequenceHandle Component::start_sequence(Sequence seq, std::string_view name) {
    return start_named_sequence(*this, std::move(seq), intern_name(name));
}

SequenceHandle Component::start_sequence_by_name(std::string_view op, std::string_view arg) {
    if (!type_) return {};
    const OpInfo* info = type_->find_op(op);
    if (!info || !info->is_sequence) return {};
    WorldValueCtx ctx(world());
    std::string words[] = {std::string(arg)};
    // An operation without parameters takes no argument, whatever is passed.
    std::span<const std::string> given(words, info->params.empty() ? 0 : 1);
    return info->call(this, given, ctx).sequence;
}

void Component::stop_sequence(std::string_view name) {
    uint32_t id = find_interned_name(name);
    if (id) world().scheduler().stop(*this, id);
}

void Component::stop_all_sequences() { world().scheduler().stop_all(*this); }

void Component::invoke(std::string_view op, float delay) {
    if (!type_ || removed_) return;
    // Single and repeating calls share one scheduler entry; a single one passes a period of 0.
    world().scheduler().invoke(*this, type_->find_op(op), delay, 0.0f);
}

void Component::invoke_repeating(std::string_view op, float delay, float period) {
    if (!type_ || removed_) return;
    world().scheduler().invoke(*this, type_->find_op(op), delay, period);
}

void Component::cancel_invokes() { world().scheduler().cancel_invokes(*this); }

bool Component::is_invoking(std::string_view op) const {
    if (!type_) return false;
    return object_->world().scheduler().is_invoking(*this, op.empty() ? nullptr : type_->find_op(op));
}

} // namespace outpost
