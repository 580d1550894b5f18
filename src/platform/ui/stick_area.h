#pragma once
#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// Where on a touch screen a finger put down works the movement stick, around the point it
// went down; elsewhere a finger off the buttons looks around. The stick is drawn only while
// a finger holds it.
class StickArea : public Component {
public:
    static void describe(Describe<StickArea>& d);
};

} // namespace outpost
