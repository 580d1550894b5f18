// The navigation layer's contract with its back end, through the layer's own types only:
// the native suite runs it on Detour, and the browser build compiles it into a program of
// its own that node runs on the library's WebAssembly build (cmake/WebNavTest.cmake).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_settings.h"

using namespace outpost;

namespace {

// A box from `lo` to `hi`, its top wound to face up (the side Recast walks on).
void add_box(NavGeometry& g, glm::vec3 lo, glm::vec3 hi, bool walkable) {
    const int base = static_cast<int>(g.verts.size() / 3);
    for (int i = 0; i < 8; ++i) {
        g.verts.push_back(i & 1 ? hi.x : lo.x);
        g.verts.push_back(i & 2 ? hi.y : lo.y);
        g.verts.push_back(i & 4 ? hi.z : lo.z);
    }
    const int faces[12][3] = {{2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4}, {0, 4, 6}, {0, 6, 2},
                              {1, 3, 7}, {1, 7, 5}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
    for (const auto& f : faces) {
        for (int v : f) g.tris.push_back(base + v);
        g.walkable.push_back(walkable ? 1 : 0);
    }
}

// A 20 x 20 floor with a wall across its middle (x -0.5..0.5, z -7..7), and an island of
// floor at x 30..36 that no walk reaches.
NavGeometry level() {
    NavGeometry g;
    add_box(g, {-10, -1, -10}, {10, 0, 10}, true);
    add_box(g, {-0.5f, 0, -7}, {0.5f, 2, 7}, false);
    add_box(g, {30, -1, -3}, {36, 0, 3}, true);
    return g;
}

float walk_length(const std::vector<glm::vec3>& c) {
    float d = 0;
    for (size_t i = 1; i < c.size(); ++i) d += glm::distance(c[i - 1], c[i]);
    return d;
}

const glm::vec3 kNear(0.5f, 1.0f, 0.5f);

class NavContract : public ::testing::Test {
protected:
    void SetUp() override {
        mesh_ = NavMesh::build(level(), settings_, err_);
        ASSERT_NE(mesh_, nullptr) << err_;
    }
    NavPolyRef ref_at(glm::vec3 p, glm::vec3* on_mesh = nullptr) {
        NavPolyRef ref = 0;
        glm::vec3 out;
        EXPECT_TRUE(mesh_->nearest(p, kNear, out, &ref)) << p.x << " " << p.z;
        if (on_mesh) *on_mesh = out;
        return ref;
    }
    NavSettings settings_;
    std::string err_;
    std::unique_ptr<NavMesh> mesh_;
};

TEST_F(NavContract, TheBuildRefusesGeometryThatGivesNoPolygonAndSaysWhy) {
    EXPECT_GT(mesh_->polygon_count(), 0);
    NavGeometry crate_only;
    add_box(crate_only, {0, 0, 0}, {1, 1, 1}, false);
    NavGeometry ledge; // narrower than an agent
    add_box(ledge, {0, -1, 0}, {0.3f, 0, 0.3f}, true);
    NavSettings fine;
    fine.cell_size = 0.001f;
    struct Case {
        const NavGeometry& geo;
        const NavSettings& settings;
        std::string error_start;
    } cases[] = {
        {crate_only, settings_, "no walkable geometry"},
        {level(), fine, "the walkable geometry spans 46000 x 20000 cells of 0.001 m"},
        {ledge, settings_, "the walkable surfaces are too small or too low for the agent"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(NavMesh::build(c.geo, c.settings, err), nullptr) << c.error_start;
        EXPECT_EQ(err.rfind(c.error_start, 0), 0u) << err;
    }
}

TEST_F(NavContract, PointsFindTheMeshUnderThemAndItsHeight) {
    glm::vec3 p;
    NavPolyRef ref = 0;
    ASSERT_TRUE(mesh_->nearest({-5, 0.5f, 3}, kNear, p, &ref));
    EXPECT_NE(ref, 0u);
    EXPECT_NEAR(p.x, -5, 1e-3f);
    EXPECT_NEAR(p.z, 3, 1e-3f);
    EXPECT_NEAR(p.y, 0, 0.15f);
    float h = -1;
    ASSERT_TRUE(mesh_->poly_height(ref, {-5, 4, 3}, h));
    EXPECT_NEAR(h, 0, 0.15f);
    // Beside the wall the mesh keeps an agent's radius away; on it and far off there is none.
    ASSERT_TRUE(mesh_->nearest({-0.6f, 0, 0}, glm::vec3(1.0f), p));
    EXPECT_LE(p.x, -0.5f - settings_.agent_radius + 0.05f);
    EXPECT_FALSE(mesh_->nearest({0, 2, 0}, kNear, p));
    EXPECT_FALSE(mesh_->nearest({20, 0, 20}, kNear, p));
}

TEST_F(NavContract, AWalkGoesAroundTheWallFromStartToEnd) {
    glm::vec3 a, b;
    NavPolyRef ra = ref_at({-5, 0, 0}, &a), rb = ref_at({5, 0, 0}, &b);
    std::vector<glm::vec3> c;
    ASSERT_TRUE(mesh_->corners(ra, rb, a, b, false, 256, 64, c));
    ASSERT_GE(c.size(), 3u);
    EXPECT_LT(glm::distance(c.front(), a), 1e-3f);
    EXPECT_LT(glm::distance(c.back(), b), 1e-3f);
    bool around = false;
    for (glm::vec3 q : c) around = around || std::abs(q.z) >= 7;
    EXPECT_TRUE(around);
    EXPECT_GT(walk_length(c), 2 * std::sqrt(4.5f * 4.5f + 7.4f * 7.4f));
    EXPECT_LT(walk_length(c), 20);
    // A short buffer cuts the walk, and the list is refilled, not appended to.
    ASSERT_TRUE(mesh_->corners(ra, rb, a, b, false, 256, 2, c));
    EXPECT_EQ(c.size(), 2u);
}

TEST_F(NavContract, AWalkToAnIslandFailsUnlessPartialWhereItEndsAsNearAsItGets) {
    glm::vec3 a, b;
    NavPolyRef ra = ref_at({-5, 0, 0}, &a), rb = ref_at({33, 0, 0}, &b);
    std::vector<glm::vec3> c{glm::vec3(1.0f)};
    EXPECT_FALSE(mesh_->corners(ra, rb, a, b, false, 256, 64, c));
    EXPECT_TRUE(c.empty());
    ASSERT_TRUE(mesh_->corners(ra, rb, a, b, true, 256, 64, c));
    EXPECT_NEAR(c.back().x, 10 - settings_.agent_radius, 0.1f); // the floor's edge nearest it
    EXPECT_NEAR(c.back().z, 0, 0.1f);
}

class NavCrowdContract : public NavContract {
protected:
    void SetUp() override {
        NavContract::SetUp();
        if (!mesh_) return;
        crowd_ = NavCrowd::create(*mesh_, 2, settings_.max_agent_radius());
        ASSERT_NE(crowd_, nullptr);
    }
    int add(glm::vec3 at, float speed = 3.5f) {
        glm::vec3 on;
        ref_at(at, &on);
        return crowd_->add(on, {0.4f, 1.8f, speed, 8});
    }
    void target(int agent, glm::vec3 p) {
        glm::vec3 on;
        NavPolyRef ref = ref_at(p, &on);
        crowd_->request_target(agent, ref, on);
    }
    // Steps `seconds` at 60 frames a second; the fastest the agent went.
    float run(int agent, float seconds) {
        float fastest = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            crowd_->update(1.0f / 60);
            fastest = std::max(fastest, glm::length(crowd_->velocity(agent)));
        }
        return fastest;
    }
    std::unique_ptr<NavCrowd> crowd_;
};

TEST_F(NavCrowdContract, AnAgentWalksAroundTheWallToItsTargetWithinItsSpeed) {
    int a = add({-5, 0, 0});
    ASSERT_GE(a, 0);
    EXPECT_TRUE(crowd_->on_mesh(a));
    EXPECT_EQ(crowd_->target_state(a), NavTargetState::none);
    target(a, {5, 0, 0});
    crowd_->update(1.0f / 60);
    EXPECT_EQ(crowd_->target_state(a), NavTargetState::valid);
    float left = crowd_->remaining_distance(a, {5, 0, 0});
    EXPECT_GT(left, 2 * std::sqrt(4.5f * 4.5f + 7.4f * 7.4f) - 0.5f);
    EXPECT_LT(left, 20);
    float fastest = run(a, 2);
    EXPECT_GT(fastest, 3.0f);
    EXPECT_LE(fastest, 3.5f + 1e-3f);
    EXPECT_LT(crowd_->remaining_distance(a, {5, 0, 0}), left - 5);
    run(a, 10);
    EXPECT_LT(glm::distance(crowd_->position(a), glm::vec3(5, 0, 0)), 0.3f);
    EXPECT_LT(glm::length(crowd_->velocity(a)), 0.1f);
}

TEST_F(NavCrowdContract, RequestsStopHoldAndChangeAnAgent) {
    int a = add({-5, 0, 3}, 1.0f);
    target(a, {-5, 0, -3});
    EXPECT_LE(run(a, 1), 1.0f + 1e-3f);
    // A zero velocity holds it where it is.
    crowd_->request_velocity(a, glm::vec3(0.0f));
    run(a, 1); // braking
    EXPECT_EQ(crowd_->target_state(a), NavTargetState::velocity);
    glm::vec3 held = crowd_->position(a);
    run(a, 1);
    EXPECT_LT(glm::distance(crowd_->position(a), held), 1e-3f);
    // Faster parameters take effect on the next step.
    crowd_->set_params(a, {0.4f, 1.8f, 3.0f, 8});
    target(a, {-5, 0, -3});
    EXPECT_GT(run(a, 1), 2.5f);
    crowd_->reset_target(a);
    EXPECT_EQ(crowd_->target_state(a), NavTargetState::none);
}

TEST_F(NavCrowdContract, AFullCrowdRefusesAnAgentUntilOneLeaves) {
    int a = add({-5, 0, 3}), b = add({-5, 0, -3});
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(add({5, 0, 3}), -1);
    EXPECT_EQ(crowd_->active_count(), 2);
    crowd_->remove(a);
    EXPECT_EQ(crowd_->active_count(), 1);
    int c = add({5, 0, 3});
    EXPECT_GE(c, 0);
    EXPECT_LT(glm::distance(crowd_->position(c), glm::vec3(5, 0, 3)), 0.2f);
}

} // namespace
