/*
 * Runs a small state machine driven by named bools. Creation logs the unknown names that
 * transitions use, enabling picks a starting state and joins the AnimWorld, and advance then moves
 * between states. set_bool only stores a value, so its effect on the state shows at the next
 * advance.
 */
#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/anim/anim_world.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"

namespace outpost {

void AnimParam::describe(Describe<AnimParam>& d) {
    d.field("name", &AnimParam::name).field("value", &AnimParam::value);
}

void AnimTransition::describe(Describe<AnimTransition>& d) {
    d.field("from", &AnimTransition::from)
        .field("to", &AnimTransition::to)
        .field("when", &AnimTransition::when)
        .field("is", &AnimTransition::is);
}

Animator::Animator() = default;

Animator::~Animator() {
    if (anim_) anim_->remove(*this);
}

void Animator::report(const std::string& what) {
    if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return;
    reported_.push_back(what);
    world().log().write("error: Animator on '" + object().path() + "': " + what);
}

void Animator::on_create() {
    auto known_state = [&](const std::string& s) {
        return std::find(states.begin(), states.end(), s) != states.end();
    };
    for (const AnimTransition& t : transitions) {
        // An empty `from` is the wildcard and is not looked up, while `to` has no such form and
        // must name a state.
        if (!t.from.empty() && !known_state(t.from)) report("no state called '" + t.from + "'");
        if (!known_state(t.to)) report("no state called '" + t.to + "'");
        if (!has_parameter(t.when)) report("no parameter called '" + t.when + "'");
    }
}

void Animator::on_enable() {
    // A state that is already set is kept, so disabling and enabling again does not restart the
    // machine.
    if (state.empty() && !states.empty()) state = states.front();
    if (AnimWorld* a = AnimWorld::of(world())) a->add(*this);
}

void Animator::on_disable() {
    if (anim_) anim_->remove(*this);
}

bool Animator::has_parameter(std::string_view name) const {
    return std::any_of(parameters.begin(), parameters.end(),
                       [&](const AnimParam& p) { return p.name == name; });
}

void Animator::set_bool(std::string_view name, bool value) {
    for (AnimParam& p : parameters)
        if (p.name == name) {
            p.value = value;
            return;
        }
    report("no parameter called '" + std::string(name) + "'");
}

bool Animator::get_bool(std::string_view name) const {
    for (const AnimParam& p : parameters)
        if (p.name == name) return p.value;
    return false;
}

void Animator::advance(float dt) {
    // The negated test also turns away a NaN dt, which `dt <= 0` would let through.
    if (!(dt > 0)) return;
    state_time += dt;
    for (const AnimTransition& t : transitions) {
        if (!t.from.empty() && t.from != state) continue;
        // Skipping the current state keeps a wildcard transition from resetting state_time in each
        // frame. The has_parameter test is needed because get_bool gives false for an unknown
        // name, which would satisfy a transition with `is` false.
        if (t.to == state || !has_parameter(t.when) || get_bool(t.when) != t.is) continue;
        if (std::find(states.begin(), states.end(), t.to) == states.end()) continue;
        state = t.to;
        state_time = 0;
        // If idle to run and any to dead both apply, in that order, this call gives run and the
        // next gives dead.
        return;
    }
}

void Animator::describe(Describe<Animator>& d) {
    d.field("parameters", &Animator::parameters)
        .field("states", &Animator::states)
        .field("transitions", &Animator::transitions)
        .field("state", &Animator::state)
        .field("state_time", &Animator::state_time)
        .op("set_bool", &Animator::set_bool_op)
        .op("get_bool", &Animator::get_bool_op);
}

} // namespace outpost
