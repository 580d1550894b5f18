#pragma once
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace outpost {

template <class T>
class Describe;

// A scene component with a reference and no behaviour.
class DestroyRagdoll : public Component {
public:
    Ref<SceneObject> Enemy;

    static void describe(Describe<DestroyRagdoll>& d);
};

} // namespace outpost
