/*
 * Instantiates a list of prefabs when the component is created and, on a separate call, switches
 * two lists of scene objects on and off.
 */
#include "flow/ScManager.h"

#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"

namespace outpost {

void ClsEnableDisableGos::describe(Describe<ClsEnableDisableGos>& d) {
    d.field("ShowGos", &ClsEnableDisableGos::ShowGos)
        .field("HideGos", &ClsEnableDisableGos::HideGos);
}

void ScManager::InstantiateGameObjectsAtStart() {
    // Unset prefabs and failed copies are passed over. Each copy is switched on, whatever active
    // state it came with.
    for (const PrefabRef& t : InstantiateGosAtStart)
        if (t)
            if (SceneObject* copy = world().instantiate(*t.get())) copy->set_active(true);
}

void ScManager::EnableDisableGos() {
    for (const Ref<SceneObject>& o : EnableDisableGosAtStart.ShowGos)
        if (o) o->set_active(true);
    // Hiding runs last, so an object in both lists ends up hidden.
    for (const Ref<SceneObject>& o : EnableDisableGosAtStart.HideGos)
        if (o) o->set_active(false);
}

void ScManager::describe(Describe<ScManager>& d) {
    d.field("InstantiateGosAtStart", &ScManager::InstantiateGosAtStart)
        .field("EnableDisableGosAtStart", &ScManager::EnableDisableGosAtStart)
        .op("InstantiateGameObjectsAtStart", &ScManager::InstantiateGameObjectsAtStart)
        .op("EnableDisableGos", &ScManager::EnableDisableGos);
}

} // namespace outpost
