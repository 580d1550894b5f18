#pragma once
#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// A scene component with no fields and no behaviour.
class healthcontroller : public Component {
public:
    static void describe(Describe<healthcontroller>&) {}
};

} // namespace outpost
