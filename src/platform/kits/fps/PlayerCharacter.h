#pragma once
#include "platform/engine/component.h"
#include "platform/kits/fps/WeaponInventory.h"

namespace outpost {

template <class T>
class Describe;

// The player's character: where its weapons hang and what the camera needs to know of it.
class PlayerCharacter : public Component {
public:
    Ref<SceneObject> weaponRoot;   // holds the weapons and carries the WeaponSway
    bool detachedFromRoot = false; // the player object has left its root object on purpose
    bool isZoomed = false;         // aiming through the sights
    Ref<WeaponInventory> inventory;

    static void describe(Describe<PlayerCharacter>& d);
};

} // namespace outpost
