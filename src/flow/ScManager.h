#pragma once
#include <vector>

#include "flow/ClsEnableDisableGos.h"
#include "platform/engine/component.h"
#include "platform/engine/prefab.h"

namespace outpost {

template <class T>
class Describe;

// Start-up activator: copies its templates when the scene starts, and shows and hides a
// group of objects on request.
class ScManager : public Component {
public:
    std::vector<PrefabRef> InstantiateGosAtStart;
    ClsEnableDisableGos EnableDisableGosAtStart;

    void on_create() override { InstantiateGameObjectsAtStart(); }

    void InstantiateGameObjectsAtStart();
    void EnableDisableGos();

    static void describe(Describe<ScManager>& d);
};

} // namespace outpost
