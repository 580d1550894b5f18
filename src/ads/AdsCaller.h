#pragma once
#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// Shortcuts for the scenes' buttons to the interstitial request of the one AdsManager.
class AdsCaller : public Component {
public:
    void showvantor();
    void showpelico();
    void showvantorandpelico();

    static void describe(Describe<AdsCaller>& d);
};

} // namespace outpost
