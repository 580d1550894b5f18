#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/layer_mask.h"
#include "kits/impact_sound.h"

namespace outpost {

template <class T>
class Describe;

// A soldier's bullet: flies straight at `speed`, and the first thing it meets ends it. The
// player it knows takes its damage (as does anything else that takes damage). Before its
// first frame it looks up the player, "FPS Player", only while the player's health on the
// HUD controller is above 0: a bullet fired at a dead player harms no one.
//
// Bullets are kept and reused by the soldier that fires them; an inactive bullet is one in
// the soldier's pouch.
class SoldierBullet : public Component {
public:
    float speed = 40; // metres per second
    float damage = 8;
    float lifeTime = 2; // seconds before a bullet that met nothing is spent
    LayerMask layers = LayerMask::of({0, 11, 13});
    glm::vec3 direction{0, 0, 1};
    Ref<SceneObject> player;  // looked up once, before the first frame
    Ref<SceneObject> shooter; // passed through without harm
    float firedTime = 0;
    uint64_t traceShot = 0; // the shot it flies as, for the view (see trace_shot)

    void on_start() override;
    void on_frame() override;

    // Sends the bullet off from `from` along `dir` (any length).
    void launch(glm::vec3 from, glm::vec3 dir);

    static void describe(Describe<SoldierBullet>& d);

private:
    ImpactSound impact_;
};

} // namespace outpost
