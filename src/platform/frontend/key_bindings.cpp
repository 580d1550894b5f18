/*
 * A fixed table tying key names to control axes, returned as a span over static storage, so
 * callers may keep it without copying.
 */
#include "platform/frontend/key_bindings.h"

namespace outpost {

namespace {
// Several keys may drive one axis: W and Up both add 1 to axis 1 of Move, and S takes 1 away.
constexpr KeyBinding kBindings[] = {
    {"W", Control::Move, 1, 1},         {"S", Control::Move, 1, -1},
    {"A", Control::Move, 0, -1},        {"D", Control::Move, 0, 1},
    {"Up", Control::Move, 1, 1},        {"Down", Control::Move, 1, -1},
    {"Left", Control::Move, 0, -1},     {"Right", Control::Move, 0, 1},
    {"Space", Control::Jump, 0, 1},     {"Left Shift", Control::Sprint, 0, 1},
    {"C", Control::Crouch, 0, 1},       {"Left Ctrl", Control::Crouch, 0, 1},
    {"Z", Control::Prone, 0, 1},        {"Q", Control::Lean, 0, -1},
    {"E", Control::Lean, 0, 1},         {"F", Control::Use, 0, 1},
    {"R", Control::Reload, 0, 1},       {"G", Control::Grenade, 0, 1},
    {"B", Control::Melee, 0, 1},        {"V", Control::CameraToggle, 0, 1},
    {"]", Control::NextWeapon, 0, 1},   {"[", Control::PreviousWeapon, 0, 1},
    {"Tab", Control::NextWeapon, 0, 1},
};
} // namespace

std::span<const KeyBinding> key_bindings() {
    return kBindings;
}

} // namespace outpost
