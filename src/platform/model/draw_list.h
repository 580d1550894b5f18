#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/model/model_data.h"

namespace outpost::model {

// One primitive of a model to draw, placed in the world. Skinned primitives take their
// joints from `DrawList::joints` at `joint_offset`.
struct DrawItem {
    const Model* model = nullptr;
    uint32_t mesh = 0;
    uint32_t primitive = 0;
    glm::mat4 world{1.0f};
    glm::vec4 tint{1.0f};
    int32_t joint_offset = -1; // -1: rigid, drawn at `world` alone
    int32_t joint_count = 0;
    bool casts_shadow = true;
    bool blend = false; // drawn after the opaque ones, back to front
    float fade = 1;     // below 1: that share of its pixels drawn (a model near the camera)
    // Above 0: drawn in front of the world with this vertical field of view (a gun in hand).
    float first_person_fov = 0;
    float depth = 0; // distance from the camera, for that order
    // A sphere in the world (centre xyz, radius w) that holds what it draws, so that a view
    // can leave out what it cannot see; a negative radius: not known, always drawn.
    glm::vec4 bounds{0.0f, 0.0f, 0.0f, -1.0f};
};

// What a frame draws of models: built without a GL context, then drawn by the renderer.
// Each skinned item's joints start a block of `kMaxJoints` matrices.
struct DrawList {
    std::vector<DrawItem> items;
    std::vector<glm::mat4> joints;
    std::vector<glm::mat4> placeholders; // objects whose model cannot be drawn
    void clear() {
        items.clear();
        joints.clear();
        placeholders.clear();
    }
};

} // namespace outpost::model
