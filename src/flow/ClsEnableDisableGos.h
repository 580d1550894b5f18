#pragma once
#include <vector>

#include "platform/engine/ref.h"

namespace outpost {

template <class T>
class Describe;
class SceneObject;

// The objects a ScManager shows and hides together.
struct ClsEnableDisableGos {
    std::vector<Ref<SceneObject>> ShowGos;
    std::vector<Ref<SceneObject>> HideGos;

    static void describe(Describe<ClsEnableDisableGos>& d);
};

} // namespace outpost
