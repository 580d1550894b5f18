#pragma once
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace outpost {

template <class T>
class Describe;

// Keeps an interface element facing the object tagged "Player".
class lookat : public Component {
public:
    Ref<Transform> target;

    void on_create() override;
    void on_frame() override;

    static void describe(Describe<lookat>& d);
};

} // namespace outpost
