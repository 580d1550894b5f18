#pragma once
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/sequence.h"

namespace outpost {

class Image;
template <class T>
class Describe;

// A hit-marker component. The player's weapon leaves a pending head or body hit on the one
// at the top of a soldier's hierarchy; while the reward gate `edead` is below zero, each
// frame turns at most one pending hit into a marker shown for a second and a coin payment.
// Hits made while the gate is closed wait for it.
class canvasactive : public Component {
public:
    static inline Ref<canvasactive> instance; // the one created last; nothing reads it

    Ref<SceneObject> Canvas; // the marker display
    float edead = 0;         // the reward gate: open below zero
    bool Headshot = false;
    bool Bodyshot = false;
    std::string Body;     // sprite of the body-hit marker
    std::string Head;     // sprite of the head-hit marker
    Ref<Image> coinImage; // the image inside Canvas that shows Head or Body

    void on_create() override;
    void on_start() override;
    void on_frame() override;

    Sequence Head_canvas_active();
    Sequence Body_canvas_active();

    static void describe(Describe<canvasactive>& d);

private:
    Sequence show_marker(std::string canvasactive::*sprite);
};

} // namespace outpost
