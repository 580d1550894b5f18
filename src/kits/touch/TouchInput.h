#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// One named virtual axis of the touch controls and its value this frame.
struct TouchAxis {
    std::string name;
    float value = 0;

    static void describe(Describe<TouchAxis>& d);
};

// Virtual axes that on-screen gestures drive, looked up by name. Scripts reach them as
// `axes.N.value`, since axis names hold spaces. "Mouse Scroll Wheel" follows the scroll
// control of the world's input: it takes the control's value whenever that changes, and
// keeps a value set by other means until it does.
class TouchInput : public Component {
public:
    std::vector<TouchAxis> axes{{"Mouse Scroll Wheel", 0}};

    void on_frame() override;

    // 0 for a name it does not have.
    float axis(std::string_view name) const;
    // Adds the axis when it is new.
    void set_axis(std::string_view name, float value);

    // Console form of set_axis.
    void SetAxis(std::string name, float value) { set_axis(name, value); }

    static void describe(Describe<TouchInput>& d);

private:
    float fed_scroll_ = 0; // the scroll control's value last taken
};

} // namespace outpost
