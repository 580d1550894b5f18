/*
 * Holds the gamepad's fixed tables: names for buttons, axes and styles, the symbols printed on
 * each style of pad, and the controls its buttons hold. Enum values index the name and symbol
 * tables directly, and the find functions cast an index back to the enum, so the entries must
 * stand in the enumerators' order. The views returned point at string literals and stay valid for
 * the whole run.
 */
#include "platform/frontend/pad.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace outpost {

namespace {

// The size comes from the enum: a name too many does not compile, but one too few does and leaves
// an empty name at the end.
constexpr std::array<std::string_view, static_cast<size_t>(PadButton::Count)> kButtonNames = {
    "south",          "east",    "west",       "north",       "back",
    "guide",          "start",   "left-stick", "right-stick", "left-shoulder",
    "right-shoulder", "dpad-up", "dpad-down",  "dpad-left",   "dpad-right"};
constexpr std::array<std::string_view, static_cast<size_t>(PadAxis::Count)> kAxisNames = {
    "left-x", "left-y", "right-x", "right-y", "left-trigger", "right-trigger"};
// This size is written by hand, so a new style needs it raised along with a name.
constexpr std::array<std::string_view, 4> kStyleNames = {"generic", "xbox", "playstation",
                                                         "nintendo"};

// Face buttons South, East, West, North; then Back, Guide, Start, the sticks, the shoulders.
// (SDL reports a Nintendo pad's buttons by their labels, so its A is where Xbox's B is and
// still says "A".)
constexpr std::array<std::string_view, 11> kXbox = {"A",    "B",  "X",  "Y",  "View", "Xbox",
                                                    "Menu", "LS", "RS", "LB", "RB"};
constexpr std::array<std::string_view, 11> kPlayStation = {
    "\xC3\x97", "O", "Square", "Triangle", "Share", "PS", "Options", "L3", "R3", "L1", "R1"};
constexpr std::array<std::string_view, 11> kNintendo = {"A", "B",  "X",  "Y", "-", "Home",
                                                        "+", "LS", "RS", "L", "R"};

bool has(const std::string& hay, std::string_view needle) {
    return hay.find(needle) != std::string::npos;
}

// Matches exactly, capitals included, and leaves `out` untouched when nothing fits, so a caller
// can set a default first.
template <class E, size_t N>
bool find_name(std::string_view name, const std::array<std::string_view, N>& names, E& out) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

// The two sideways d-pad buttons push the same axis of Lean in opposite directions. Guide and
// Start have no entry and so hold no control through this table.
constexpr PadBinding kBindings[] = {
    {PadButton::South, Control::Jump, 0, 1},
    {PadButton::East, Control::Crouch, 0, 1},
    {PadButton::West, Control::Reload, 0, 1},
    {PadButton::North, Control::Use, 0, 1},
    {PadButton::LeftShoulder, Control::Grenade, 0, 1},
    {PadButton::RightShoulder, Control::NextWeapon, 0, 1},
    {PadButton::LeftStick, Control::Sprint, 0, 1},
    {PadButton::RightStick, Control::Melee, 0, 1},
    {PadButton::Back, Control::CameraToggle, 0, 1},
    {PadButton::DpadLeft, Control::Lean, 0, -1},
    {PadButton::DpadRight, Control::Lean, 0, 1},
    {PadButton::DpadUp, Control::PreviousWeapon, 0, 1},
    {PadButton::DpadDown, Control::Prone, 0, 1},
};

} // namespace

// The search words are lower case, so the name is lowered first. The first group that matches
// wins: a name with both "xbox" and "switch" in it is Xbox.
PadStyle pad_style_from_name(std::string_view name) {
    std::string n(name);
    // Taking each byte as unsigned char matters, because std::tolower is undefined for negative
    // values, which bytes of non-ASCII names can be.
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (has(n, "xbox") || has(n, "xinput") || has(n, "045e")) return PadStyle::Xbox;
    if (has(n, "playstation") || has(n, "dualshock") || has(n, "dualsense") || has(n, "ps3") ||
        has(n, "ps4") || has(n, "ps5") || has(n, "054c"))
        return PadStyle::PlayStation;
    if (has(n, "nintendo") || has(n, "switch") || has(n, "joy-con") || has(n, "pro controller") ||
        has(n, "057e"))
        return PadStyle::Nintendo;
    return PadStyle::Generic;
}

std::string_view style_name(PadStyle s) {
    return kStyleNames[static_cast<size_t>(s)];
}

bool find_style(std::string_view name, PadStyle& out) {
    return find_name(name, kStyleNames, out);
}

std::string_view pad_symbol(PadStyle s, PadButton b) {
    auto i = static_cast<size_t>(b);
    // The symbol tables cover the first 11 buttons; the d-pad comes after them and reads the same
    // on every style. Generic pads fall through to the Xbox symbols.
    if (i < kXbox.size()) {
        if (s == PadStyle::PlayStation) return kPlayStation[i];
        if (s == PadStyle::Nintendo) return kNintendo[i];
        return kXbox[i];
    }
    switch (b) {
    case PadButton::DpadUp:
        return "Up";
    case PadButton::DpadDown:
        return "Down";
    case PadButton::DpadLeft:
        return "Left";
    // Takes DpadRight and also any value beyond it.
    default:
        return "Right";
    }
}

std::string_view pad_button_name(PadButton b) {
    // `b` must be a real button: Count is one past the end of the table.
    return kButtonNames[static_cast<size_t>(b)];
}

bool find_pad_button(std::string_view name, PadButton& out) {
    return find_name(name, kButtonNames, out);
}

std::string_view pad_axis_name(PadAxis a) {
    return kAxisNames[static_cast<size_t>(a)];
}

bool find_pad_axis(std::string_view name, PadAxis& out) {
    return find_name(name, kAxisNames, out);
}

std::span<const PadBinding> pad_bindings() {
    return kBindings;
}

} // namespace outpost
