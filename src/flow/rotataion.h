#pragma once
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace outpost {

template <class T>
class Describe;

// Follows another object's local position; rotation and scale stay its own.
class rotataion : public Component {
public:
    Ref<SceneObject> target;

    void on_frame() override;

    static void describe(Describe<rotataion>& d);
};

} // namespace outpost
