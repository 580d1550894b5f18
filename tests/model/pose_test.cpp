#include <gtest/gtest.h>

#include "platform/model/clip_blend.h"
#include "platform/model/figure.h"
#include "platform/model/load_model.h"
#include "platform/model/pose.h"

using namespace outpost::model;

namespace {

std::unique_ptr<Model> figure() {
    std::vector<uint8_t> b = figure_doc().glb();
    LoadResult r = load_model(b, "figure.glb");
    EXPECT_TRUE(r.model) << r.error;
    return std::move(r.model);
}

Channel channel(Interpolation i, std::vector<float> t, std::vector<glm::vec4> v) {
    Channel c;
    c.interpolation = i;
    c.times = std::move(t);
    c.values = std::move(v);
    return c;
}

TEST(Pose, ChannelsInterpolateAsTheirKindSaysAndHoldBeyondTheirKeys) {
    Channel lin = channel(Interpolation::Linear, {1, 3}, {{0, 0, 0, 0}, {4, 8, 0, 0}});
    EXPECT_FLOAT_EQ(sample_channel(lin, 2).x, 2);
    EXPECT_FLOAT_EQ(sample_channel(lin, 2).y, 4);
    EXPECT_FLOAT_EQ(sample_channel(lin, 0).x, 0);
    EXPECT_FLOAT_EQ(sample_channel(lin, 9).y, 8);
    Channel step = channel(Interpolation::Step, {0, 1}, {{1, 0, 0, 0}, {5, 0, 0, 0}});
    EXPECT_FLOAT_EQ(sample_channel(step, 0.99f).x, 1);
    EXPECT_FLOAT_EQ(sample_channel(step, 1).x, 5);
    // in-tangent, value, out-tangent a key; tangents are per second, keys 2 s apart
    Channel cubic = channel(
        Interpolation::CubicSpline, {0, 2},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}});
    // h(0.5) = p0/2 + m0/8 + p1/2 - m1/8 with m0 = 1 * 2 s
    EXPECT_FLOAT_EQ(sample_channel(cubic, 1).x, 0.75f);
    Channel rot = channel(Interpolation::Linear, {0, 1},
                          {{0, 0, 0, 1}, {0, std::sqrt(0.5f), 0, std::sqrt(0.5f)}});
    rot.path = Path::Rotation;
    glm::vec4 half = sample_channel(rot, 0.5f); // 45 degrees about y
    EXPECT_NEAR(half.y, std::sin(glm::radians(22.5f)), 1e-5f);
    EXPECT_NEAR(half.w, std::cos(glm::radians(22.5f)), 1e-5f);
}

// Where a vertex of the figure lands once skinned by a pose.
glm::vec3 skinned(const Model& m, const Pose& pose, const Vertex& v) {
    std::vector<glm::mat4> joints(static_cast<size_t>(m.joint_count()));
    joint_matrices(m, 0, pose, joints);
    glm::vec4 p(0.0f);
    for (int i = 0; i < 4; ++i)
        p += v.weights[i] * (joints[v.joints[i]] * glm::vec4(v.position, 1));
    return glm::vec3(p);
}

TEST(Pose, TheRestPoseLeavesTheSkinWhereItWasAndClipsMoveIt) {
    auto m = figure();
    Pose pose;
    pose.resize_for(*m);
    compute_pose(*m, {}, pose);
    const Vertex& top = m->vertices[4 * 24 + 8]; // the head's block, its top face
    glm::vec3 rest = skinned(*m, pose, top);
    EXPECT_NEAR(glm::distance(rest, top.position), 0, 1e-5f);
    EXPECT_GT(rest.y, 1.7f);

    ClipSample crouch{m->clip_index("crouch"), 0.5f, 1};
    compute_pose(*m, {&crouch, 1}, pose);
    EXPECT_NEAR(skinned(*m, pose, top).y, rest.y - 0.3f, 1e-4f); // the hips at 0.6 from 0.9

    // the end of a death lies on the ground
    ClipSample die{m->clip_index("die"), 0.8f, 1};
    compute_pose(*m, {&die, 1}, pose);
    EXPECT_LT(skinned(*m, pose, top).y, 0.5f);

    // half of it over the rest pose, half of the way down
    ClipSample half{m->clip_index("crouch"), 0.5f, 0.5f};
    compute_pose(*m, {&half, 1}, pose);
    EXPECT_NEAR(skinned(*m, pose, top).y, rest.y - 0.15f, 1e-4f);
}

TEST(Pose, ACrossFadeMovesTheWeightOverItsTimeThenPlaysOneClip) {
    auto m = figure();
    int idle = m->clip_index("idle"), walk = m->clip_index("walk"), die = m->clip_index("die");
    ClipBlend b;
    b.play(idle, 1, true, 0.2f);
    b.advance(*m, 0.05f);
    ASSERT_EQ(b.samples().size(), 1u); // nothing to fade from at first
    b.play(walk, 2, true, 0.2f);
    b.advance(*m, 0.1f);
    ASSERT_EQ(b.samples().size(), 2u);
    EXPECT_EQ(b.samples()[0].clip, idle);
    EXPECT_NEAR(b.samples()[0].weight, 0.5f, 1e-5f);
    EXPECT_NEAR(b.samples()[1].weight, 0.5f, 1e-5f);
    EXPECT_NEAR(b.samples()[1].time, 0.2f, 1e-5f); // at rate 2
    b.advance(*m, 0.1f);
    ASSERT_EQ(b.samples().size(), 1u);
    EXPECT_EQ(b.samples()[0].clip, walk);
    b.advance(*m, 0.35f); // a looping clip wraps round: 0.4 s in, 0.7 s more at rate 2, 1 s long
    EXPECT_NEAR(b.samples()[0].time, 0.1f, 1e-4f);
    b.play(die, 1, false, 0.2f);
    b.advance(*m, 5);
    EXPECT_FLOAT_EQ(b.samples().back().time, 0.8f); // one that does not loop holds its end
}

} // namespace
