/*
 * Samples animation channels, blends their values node by node and turns the result into
 * model-space and skinning matrices. compute_pose calls sample_channel for the channels of the
 * weighted clips and writes into the caller's Pose, which joint_matrices then reads. The Pose must
 * first be sized by resize_for for the same model, since compute_pose indexes its arrays without
 * growing them. No blend state carries over: each compute_pose call overwrites both arrays.
 */
#include "platform/model/pose.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace outpost::model {

void Pose::resize_for(const Model& m) {
    local.resize(m.nodes.size());
    world.resize(m.nodes.size());
}

namespace {

// Channel values keep a quaternion as x, y, z, w, while glm's constructor takes w first.
glm::quat as_quat(glm::vec4 v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}
glm::vec4 as_vec(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}

// Cubic through p0 at t = 0 and p1 at t = 1 with slopes m0 and m1; at t = 0.5 it gives 0.5 p0 +
// 0.125 m0 + 0.5 p1 - 0.125 m1.
glm::vec4 hermite(glm::vec4 p0, glm::vec4 m0, glm::vec4 p1, glm::vec4 m1, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * p1 +
           (t3 - t2) * m1;
}

} // namespace

glm::vec4 sample_channel(const Channel& c, float time) {
    const auto& k = c.times;
    bool cubic = c.interpolation == Interpolation::CubicSpline;
    // A cubic key stores three values, in-tangent, value and out-tangent, so key 2's value is at
    // index 7.
    auto value = [&](size_t i) { return cubic ? c.values[i * 3 + 1] : c.values[i]; };
    if (time <= k.front()) return value(0);
    if (time >= k.back()) return value(k.size() - 1);
    // The last key not after `time`: with keys 0, 1, 2 and time 1 this is key 1. The returns above
    // keep i + 1 in range, and the gap is above zero even with duplicate keys, because key i + 1
    // is strictly later than `time`.
    size_t i = static_cast<size_t>(std::upper_bound(k.begin(), k.end(), time) - k.begin()) - 1;
    float dt = k[i + 1] - k[i];
    float u = (time - k[i]) / dt;
    bool rot = c.path == Path::Rotation;
    switch (c.interpolation) {
    case Interpolation::Step:
        return value(i);
    case Interpolation::CubicSpline: {
        // tangents are per second: scaled by the key gap
        glm::vec4 v = hermite(c.values[i * 3 + 1], c.values[i * 3 + 2] * dt, c.values[i * 3 + 4],
                              c.values[i * 3 + 3] * dt, u);
        return rot ? as_vec(glm::normalize(as_quat(v))) : v;
    }
    case Interpolation::Linear:
        break;
    }
    if (rot) return as_vec(glm::slerp(as_quat(value(i)), as_quat(value(i + 1)), u));
    return glm::mix(value(i), value(i + 1), u);
}

void compute_pose(const Model& m, std::span<const ClipSample> samples, Pose& pose) {
    size_t n = m.nodes.size();
    // Sums of weighted values per node, then the rest pose for the weight left over. The
    // world array holds the sums for now: t in column 0, s in column 1, q in column 2,
    // and the weights of each in column 3.
    for (size_t i = 0; i < n; ++i) pose.world[i] = glm::mat4(0.0f);
    for (const ClipSample& cs : samples) {
        // A negative clip marks an unused sample; skipping it also keeps the index below valid.
        if (cs.clip < 0 || cs.weight <= 0) continue;
        const Clip& clip = m.clips[static_cast<size_t>(cs.clip)];
        for (const Channel& c : clip.channels) {
            glm::mat4& acc = pose.world[static_cast<size_t>(c.node)];
            glm::vec4 v = sample_channel(c, cs.time);
            switch (c.path) {
            case Path::Translation:
                acc[0] += cs.weight * v;
                acc[3].x += cs.weight;
                break;
            case Path::Scale:
                acc[1] += cs.weight * v;
                acc[3].y += cs.weight;
                break;
            case Path::Rotation:
                // one hemisphere, so that the weighted sum goes the short way round
                if (glm::dot(acc[2], v) < 0) v = -v;
                acc[2] += cs.weight * v;
                acc[3].z += cs.weight;
                break;
            }
        }
    }
    for (size_t i = 0; i < n; ++i) {
        const Node& node = m.nodes[i];
        const glm::mat4& acc = pose.world[i];
        Trs& l = pose.local[i];
        float wt = std::min(acc[3].x, 1.0f), ws = std::min(acc[3].y, 1.0f),
              wr = std::min(acc[3].z, 1.0f);
        // Dividing by the summed weight gives the average, and the capped weight mixes it with
        // rest. A lone value 4 at weight 0.25 over rest 0 gives 1; two clips at 0.75 each are
        // averaged, with no rest left.
        l.t = acc[3].x > 0 ? glm::vec3(acc[0]) / acc[3].x * wt + node.translation * (1 - wt)
                           : node.translation;
        l.s = acc[3].y > 0 ? glm::vec3(acc[1]) / acc[3].y * ws + node.scale * (1 - ws) : node.scale;
        if (acc[3].z > 0) {
            glm::vec4 q = acc[2] / acc[3].z;
            glm::vec4 rest = as_vec(node.rotation);
            // q and -q are the same rotation, so rest is flipped to the blend's side before
            // mixing.
            if (glm::dot(q, rest) < 0) rest = -rest;
            glm::vec4 mixed = q * wr + rest * (1 - wr);
            float len = glm::length(mixed);
            // A sum near zero length has no usable direction, so the rest rotation stands in.
            l.r = len > 1e-8f ? as_quat(mixed / len) : node.rotation;
        } else {
            l.r = node.rotation;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        const Trs& l = pose.local[i];
        glm::mat4 local = glm::translate(glm::mat4(1.0f), l.t) * glm::mat4_cast(l.r) *
                          glm::scale(glm::mat4(1.0f), l.s);
        int p = m.nodes[i].parent;
        // Reads the parent's finished matrix, so parents must come before their children in
        // `nodes`; a later parent would still hold its weighted sums.
        pose.world[i] = p >= 0 ? pose.world[static_cast<size_t>(p)] * local : local;
    }
}

void joint_matrices(const Model& m, int skin, const Pose& pose, std::span<glm::mat4> out) {
    const Skin& s = m.skins[static_cast<size_t>(skin)];
    // Stops at the shorter of the two, leaving surplus entries of `out` untouched.
    for (size_t j = 0; j < s.joints.size() && j < out.size(); ++j)
        out[j] = pose.world[static_cast<size_t>(s.joints[j])] * s.inverse_bind[j];
}

} // namespace outpost::model
