#pragma once
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace outpost {

class Image;
class SoldierHealth;
class canvasactive;
template <class T>
class Describe;

// The health bar of the soldier on its own object. It shows the soldier's health on the
// bar every frame, and when it is switched off (the object deactivated or removed, or the
// component disabled) it leaves the soldier's last health in the reward gate of the
// hit-marker component on its second child.
// Its fields stand in the order scenes and the console list them; only the bar is the scene's.
class EnemyController : public Component {
public:
    static inline Ref<EnemyController> instance; // the one created last; nothing reads it
    Ref<Image> Health;                           // the bar: full at 100 health

private:
    Ref<SoldierHealth> EnemyHealth; // the SoldierHealth beside it, taken before the first frame

public:
    Ref<canvasactive> Meeple; // the hit-marker component of child 1, taken at creation

    void on_create() override;
    void on_start() override;
    void on_frame() override;
    void on_disable() override;

    static void describe(Describe<EnemyController>& d);
};

} // namespace outpost
