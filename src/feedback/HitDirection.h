#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace outpost {

template <class T>
class Describe;

// Where the last hit on the player came from, at the edge of the view: of `Marks`, eight
// ways clockwise from straight ahead, the one nearest the way to the hit's source (as the
// main camera faces, over the ground) shows for `Seconds` of game time after the hit.
class HitDirection : public Component {
public:
    std::vector<Ref<SceneObject>> Marks;
    float Seconds = 1;

    void on_frame() override;

    static void describe(Describe<HitDirection>& d);

private:
    uint32_t seen_ = 0;
    int shown_ = -1;
};

// Which of `count` ways, clockwise from ahead, a source lies in for a viewer at `eye`
// facing `forward`, over the ground (y is up).
int hit_way(glm::vec3 eye, glm::vec3 forward, glm::vec3 source, int count);

} // namespace outpost
