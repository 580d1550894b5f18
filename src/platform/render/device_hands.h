#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/input_state.h"

namespace outpost {
class SceneObject;
}

namespace outpost::render {

struct DeviceTarget;

// Hands for someone who is not at the devices (the bot): what it wants done becomes the
// events a person's keyboard and mouse, or fingers, would send, through route_event(), so
// the game sees the same devices whoever works them.
//
// Keys: a click at a button's centre (Escape first while the mouse is taken for looking);
// moving is WASD by the push's direction, looking is mouse movement (a click beside the
// buttons takes the mouse first), firing the left button, and sprint, crouch, jump, use and
// reload their keys.
// Touch: a tap at a button's centre; moving is a thumb on the stick in the left half,
// looking a drag on the right half, and fire, jump, use and reload the on-screen buttons
// that hold those controls. A touch screen has no sprint or crouch, so those are not done.
class DeviceHands {
public:
    enum class Kind { Keys, Touch };

    DeviceHands(DeviceTarget& target, Kind kind) : t_(target), kind_(kind) {}

    Kind kind() const { return kind_; }
    // A touch or a click on an interface object, at the centre of where it is laid out.
    // False when it is not laid out.
    bool press(const SceneObject& object);
    // The close button of the full-screen ad; false when no ad is shown.
    bool close_ad();
    // Works the devices so that the mapper will write these controls in the next frame.
    void controls(const InputState& wanted);

private:
    void touch_at(glm::vec2 p);
    void keys(const InputState& wanted);
    void fingers(const InputState& wanted);
    void key(const char* name, bool down);
    void hold_key(const char* name, bool want);
    void mouse_to(glm::vec2 p);
    void mouse_button(bool down);
    void finger(int64_t id, uint32_t type, glm::vec2 at);
    void hold_button(Control c, bool want, int64_t finger_id, bool& held);
    void let_go();

    DeviceTarget& t_;
    Kind kind_;
    glm::vec2 mouse_{-1.0f};
    std::vector<std::string> keys_; // held
    bool fire_held_ = false;
    glm::vec2 look_left_{0.0f}; // a part of a pixel not moved yet
    // fingers
    bool stick_ = false;
    glm::vec2 stick_origin_{0.0f};
    bool look_ = false;
    glm::vec2 look_at_{0.0f};
    bool fire_ = false, jump_ = false, use_ = false, reload_ = false;
};

} // namespace outpost::render
