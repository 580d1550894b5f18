#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace outpost {

template <class T>
class Describe;

// The shop's figures beside its bars, every frame the shop is open, for the gun on display:
// each stat's value and what its next upgrade adds ("+3", "Max" at the end of its list) in the
// "Value" and "Gain" children of the damage, range and force bars; the fire rate's upgrades
// bought so far; and whether the gun is owned.
class ShopReadout : public Component {
public:
    std::vector<Ref<SceneObject>> Values; // the damage, range, force and fire-rate bars
    Ref<SceneObject> State;

    void on_frame() override;

    static void describe(Describe<ShopReadout>& d);

private:
    struct Figures {
        Ref<SceneObject> value, gain;
    };
    std::vector<Figures> figures_;
};

} // namespace outpost
