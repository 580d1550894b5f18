#pragma once
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/model/model_data.h"

namespace outpost::model {

// One node's local placement.
struct Trs {
    glm::vec3 t{0.0f};
    glm::quat r{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 s{1.0f};
};

// A clip at a time with a weight; weights of a blend need not sum to 1: what they leave goes
// to the rest pose.
struct ClipSample {
    int clip = -1;
    float time = 0;
    float weight = 0;
};

// The pose of one model: its nodes' local and model-space placements. Sized once for a model
// and then computed again each frame without allocating.
struct Pose {
    std::vector<Trs> local;
    std::vector<glm::mat4> world; // model space
    void resize_for(const Model& m);
};

// A channel's value at `time`, clamped to its first and last keys.
glm::vec4 sample_channel(const Channel& c, float time);

// Blends the samples over the rest pose, then places every node in model space.
void compute_pose(const Model& m, std::span<const ClipSample> samples, Pose& pose);

// The skinning matrices of `skin` for a pose: joint placement times inverse bind matrix, into
// `out` (one per joint; `out` must have room).
void joint_matrices(const Model& m, int skin, const Pose& pose, std::span<glm::mat4> out);

} // namespace outpost::model
