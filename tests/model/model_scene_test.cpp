#include <algorithm>

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/console/console_target.h"
#include "platform/model/figure.h"
#include "platform/model/load_model.h"
#include "platform/model/model_scene.h"
#include "platform/visual/model.h"
#include "platform/visual/shape.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// A soldier as a model whose animator the game drives, and an agent whose clip player it
// drives, both on the same figure.
class Scene : public WorldTest {
protected:
    void SetUp() override {
        // Five models: four use the figures put into the scene below and become items, and Broken
        // names a file that fails. Look has no Shape of its own and relies on its parent Crate for
        // the Shape states.
        load(R"({"objects": [
          {"name": "Soldier", "components": [
            {"type": "Animator", "parameters": [{"name": "Dead"}, {"name": "Walk"}, {"name": "Idle", "value": true}]},
            {"type": "Model", "asset": "figure.glb", "fade": 0.2, "clips": [
              {"state": "Dead", "clip": "die", "loop": false},
              {"state": "Walk", "clip": "walk", "ground_speed": 1.5},
              {"state": "Idle", "clip": "idle"}]}]},
          {"name": "Agent", "position": [5, 0, 0], "components": [
            {"type": "ClipPlayer", "wrap_mode": "Loop", "clips": [{"name": "idle"}, {"name": "run"}]},
            {"type": "Model", "asset": "figure.glb", "tint": [1, 0.5, 0.5, 1], "casts_shadow": false,
             "clips": [{"state": "run", "clip": "run"}, {"state": "idle", "clip": "idle"}]}]},
          {"name": "Display", "position": [0, 0, 20], "components": [
            {"type": "Model", "asset": "ahead.glb", "turn": 90}]},
          {"name": "Broken", "position": [9, 0, 0], "components": [{"type": "Model", "asset": "models/none.glb"}]},
          {"name": "Crate", "position": [-5, 0, 0], "components": [{"type": "Shape", "lit": false}],
           "children": [{"name": "Look", "components": [{"type": "Model", "asset": "figure.glb", "clips": [
             {"state": "Shape.radius", "clip": "hit", "loop": false}, {"state": "Shape.lit", "clip": "crouch"}, {"state": "moving", "clip": "walk"}, {"state": "idle", "clip": "idle"}]}]}]}
        ]})");
        std::vector<uint8_t> b = model::figure_doc().glb();
        // release() leaves fig as a bare pointer, and the next line hands ownership to the scene.
        // The tests use fig only to read from, for as long as the scene keeps the model.
        fig = model::load_model(b, "figure.glb").model.release();
        scene.put("figure.glb", std::unique_ptr<const model::Model>(fig));
        // the figure moved off its origin, as a gun is whose grip is its origin
        auto ahead = std::make_unique<model::Model>(*fig);
        // Only the vertices move, not the nodes, so a turn about the origin would swing the body
        // round in a circle.
        for (model::Vertex& v : ahead->vertices) v.position += glm::vec3(0.2f, 0, 0.5f);
        scene.put("ahead.glb", std::move(ahead));
        soldier = world().find("Soldier");
        animator = soldier->get_component<Animator>();
    }
    // A frame: the world steps, then the list is built for it.
    void frame(float dt = 1.0f / 60) {
        // Both calls get the same dt, so clips and fades advance by the time the world did.
        frames(1, dt);
        scene.build(world(), dt, {0, 1.6f, -8}, list);
    }
    // Gives the first item whose world matrix has this x. Display is also placed at x 0, so
    // item_at(0) counts on the Soldier's item coming first. The reference points into list.items,
    // so fetch it again after each frame().
    const model::DrawItem& item_at(float x) {
        for (const model::DrawItem& i : list.items)
            if (std::abs(i.world[3].x - x) < 1e-3f) return i;
        throw std::runtime_error("no item there");
    }
    model::ModelScene scene;
    model::DrawList list;
    const model::Model* fig = nullptr;
    SceneObject* soldier = nullptr;
    Animator* animator = nullptr;
};

TEST_F(Scene, EachModelIsOneSkinnedItemWithItsOwnJointsAndAFileThatFailsIsAPlaceholder) {
    frame();
    ASSERT_EQ(list.items.size(), 4u);
    const model::DrawItem& s = item_at(0);
    const model::DrawItem& a = item_at(5);
    EXPECT_EQ(s.model, fig);
    EXPECT_EQ(s.joint_count, 17);
    EXPECT_NE(s.joint_offset, a.joint_offset);
    // Each item gets a block of kMaxJoints matrices though the figure fills only 17 of them, so
    // offsets are multiples of kMaxJoints and four items take four blocks.
    EXPECT_EQ(s.joint_offset % model::kMaxJoints, 0);
    EXPECT_EQ(list.joints.size(), 4u * model::kMaxJoints);
    EXPECT_TRUE(s.casts_shadow);
    EXPECT_FALSE(a.casts_shadow);
    EXPECT_EQ(a.tint, glm::vec4(1, 0.5f, 0.5f, 1));
    ASSERT_EQ(list.placeholders.size(), 1u);
    // Column 3 of a placeholder's matrix is its position; x 9 is where Broken stands.
    EXPECT_FLOAT_EQ(list.placeholders[0][3].x, 9);
    auto errors = scene.take_errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("models/none.glb"), std::string::npos) << errors[0];
    // Taking the errors empties them, and a second frame must not report the same file again
    // although its placeholder is still drawn.
    frame();
    EXPECT_TRUE(scene.take_errors().empty()); // once
    EXPECT_EQ(list.placeholders.size(), 1u);
}

// The height of the soldier's head block as skinned this frame.
float head_height(const model::DrawList& list, const model::Model& m, const model::DrawItem& it) {
    // Vertex 8 of the fifth block, at 24 vertices a block. Only the vertex's first joint is
    // applied, which gives the skinned place as long as that joint carries its whole weight.
    const model::Vertex& v = m.vertices[4 * 24 + 8];
    glm::mat4 j = list.joints[static_cast<size_t>(it.joint_offset) + v.joints[0]];
    return (it.world * j * glm::vec4(v.position, 1)).y;
}

// The model's texts and clip list live in pooled memory; the console reads and writes them
// as any text and list, past the length a text holds without memory of its own.
TEST_F(Scene, TheConsoleReadsAndWritesAModelsPooledTextsAsAnyOther) {
    Model* m = world().find("Crate/Look")->get_component<Model>();
    ASSERT_NE(m, nullptr);
    const std::string path = "models/a_rather_long_folder/soldier_friend.glb";
    const std::string state = "CharacterHealth.hitPoints";
    // The number in a path picks a list entry, counting from 0, so clips.1.state is the second
    // entry, which held Shape.lit.
    for (auto [field, text] : {std::pair{"asset", path}, std::pair{"clips.1.state", state}}) {
        FieldPlace place;
        std::string err;
        ASSERT_TRUE(find_field_place({m->type_info(), m}, field, place, err)) << err;
        ASSERT_TRUE(place.type->parse(place.address, text, WorldValueCtx(world()), err)) << err;
        std::string printed;
        place.type->print(place.address, printed);
        EXPECT_EQ(printed, text) << field;
    }
    // Read from the component itself as well, so a write that landed elsewhere could not pass by
    // printing back correctly.
    EXPECT_EQ(std::string_view(m->asset), path);
    EXPECT_EQ(std::string_view(m->clips[1].state), state);
    EXPECT_EQ(m->clips.size(), 4u);
    // From here on this name hides the fixture's draw list.
    FieldPlace list;
    std::string err;
    ASSERT_TRUE(find_field_place({m->type_info(), m}, "clips", list, err)) << err;
    EXPECT_EQ(list.type->name, "list of ModelClipMap");
    // The list has four entries, so 4 is the first index past the end.
    EXPECT_FALSE(find_field_place({m->type_info(), m}, "clips.4", list, err));
}

TEST_F(Scene, TheFirstStateOnPicksTheClipAndADeathStaysOnTheGround) {
    frame();
    float standing = head_height(list, *fig, item_at(0));
    EXPECT_GT(standing, 1.75f);
    animator->set_bool("Walk", true);
    animator->set_bool("Dead", true); // listed first: it wins over walking
    // 120 frames are 2 s, longer than the 0.2 s fade and the 0.8 s clip together. The next 2 s
    // show that the body neither starts the clip again nor goes back to walking.
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_LT(head_height(list, *fig, item_at(0)), 0.5f);
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_LT(head_height(list, *fig, item_at(0)), 0.5f);
    // lying down, the body is still inside the sphere a view culls by
    const model::DrawItem& it = item_at(0);
    for (const model::Vertex& v : fig->vertices) {
        glm::mat4 j = list.joints[static_cast<size_t>(it.joint_offset) + v.joints[0]];
        glm::vec3 p(it.world * j * glm::vec4(v.position, 1));
        // bounds holds the sphere's centre in xyz and its radius in w.
        ASSERT_LE(glm::length(p - glm::vec3(it.bounds)), it.bounds.w);
    }
}

TEST_F(Scene, AWalkPlaysAtTheRateOfTheGroundSpeed) {
    animator->set_bool("Walk", true);
    auto clip_time_over = [&](float speed) {
        auto step = [&] {
            // A frame lasts 1/60 s, so moving speed / 60 each frame makes speed metres a second.
            soldier->transform().translate({0, 0, speed / 60});
            frame();
        };
        for (int i = 0; i < 60; ++i) step(); // past the fade and the speed's smoothing
        // The pointer is used across the twelve steps below, so the scene has to keep an object's
        // blend in place between frames.
        const model::ClipBlend* b = scene.clips_of(*soldier);
        EXPECT_EQ(b->current(), fig->clip_index("walk"));
        // The newest clip comes last in the samples; with the fade over, it is the only one.
        float t0 = b->samples().back().time;
        for (int i = 0; i < 12; ++i) step(); // 0.2 s
        float dt = b->samples().back().time - t0;
        return dt < 0 ? dt + 1 : dt; // the 1 s clip wraps round
    };
    EXPECT_NEAR(clip_time_over(3), 0.4f, 0.01f); // made for 1.5 m/s: twice as fast
    // 0.2 s at a rate of 0.75 / 1.5 is 0.1 s of clip. Standing still gives 0.05 s, so the rate
    // goes no lower than a quarter.
    EXPECT_NEAR(clip_time_over(0.75f), 0.1f, 0.01f);
    EXPECT_NEAR(clip_time_over(0), 0.05f, 0.01f); // never stands still in the stride
}

TEST_F(Scene, AComponentsBoolFieldAboveAndTheObjectsOwnMovementAreStatesToo) {
    // Both the Shape and the movement belong to Crate, while the clips are those of its child
    // Look, which is never moved itself.
    SceneObject* crate = world().find("Crate");
    const SceneObject* look = world().find("Crate/Look");
    frame();
    EXPECT_EQ(scene.clips_of(*look)->current(), fig->clip_index("idle"));
    for (int i = 0; i < 20; ++i) {
        crate->transform().translate({0.02f, 0, 0}); // 1.2 m/s
        frame();
    }
    EXPECT_EQ(scene.clips_of(*look)->current(), fig->clip_index("walk"));
    crate->get_component<Shape>()->lit = true; // listed first: it wins over moving
    // Shape.radius stands before Shape.lit in the clip list, but the radius has not fallen, so lit
    // decides.
    frame();
    EXPECT_EQ(scene.clips_of(*look)->current(), fig->clip_index("crouch"));
}

TEST_F(Scene, ANumberThatFallsPlaysItsClipOnceAndAgainOnTheNextFall) {
    auto* shape = world().find("Crate")->get_component<Shape>();
    const SceneObject* look = world().find("Crate/Look");
    int hit = fig->clip_index("hit"), idle = fig->clip_index("idle");
    float length = fig->clips[static_cast<size_t>(hit)].length;
    frame();
    EXPECT_EQ(scene.clips_of(*look)->current(), idle); // its first value is no fall
    shape->radius -= 0.1f;
    frame();
    EXPECT_EQ(scene.clips_of(*look)->current(), hit);
    // Six frames take the flinch 0.1 s on, so a restart shows as an earlier clip time.
    for (int i = 0; i < 6; ++i) frame();
    float before = scene.clips_of(*look)->samples().back().time;
    shape->radius -= 0.1f; // hit again before the flinch is over: it starts anew
    frame();
    EXPECT_EQ(scene.clips_of(*look)->current(), hit);
    EXPECT_LT(scene.clips_of(*look)->samples().back().time, before);
    // The cast drops a part of a frame, and the two extra frames make up for it and let the clip
    // end. A clip of 0.5 s would get 32 frames.
    for (int i = 0; i < static_cast<int>(length * 60) + 2; ++i) frame();
    EXPECT_EQ(scene.clips_of(*look)->current(), idle);
    shape->radius += 1; // a rise is no hit
    frame();
    EXPECT_EQ(scene.clips_of(*look)->current(), idle);
}

TEST_F(Scene, ATurningModelTurnsAboutItsMiddleAndTheObjectStaysPut) {
    const model::Model& m = *scene.find(world(), "ahead.glb");
    const SceneObject* display = world().find("Display");
    // The box starts inside out, so the first vertex sets both of its ends.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const model::Vertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // The turn is about the vertical axis, so the height of the middle does not matter and is left
    // at 0.
    glm::vec4 middle((lo.x + hi.x) / 2, 0, (lo.z + hi.z) / 2, 1);
    for (int i = 0; i < 60; ++i) frame(); // one second: a quarter turn
    // Display is found by its z, since the other items stand near z 0. Its x will not do: turning
    // about the middle shifts the matrix's own position.
    auto it = std::find_if(list.items.begin(), list.items.end(),
                           [](const model::DrawItem& i) { return i.world[3].z > 10; });
    ASSERT_NE(it, list.items.end());
    glm::mat4 w = it->world;
    glm::vec3 at(w * middle);
    EXPECT_NEAR(at.x, middle.x, 1e-3f);
    EXPECT_NEAR(at.z, 20 + middle.z, 1e-3f);
    // After a quarter turn the model's x axis lies along the world's z; the absolute value allows
    // either direction of turning.
    EXPECT_NEAR(std::abs(glm::dot(glm::vec3(w[0]), glm::vec3(0, 0, 1))), 1, 1e-3f);
    EXPECT_EQ(display->transform().position(), glm::vec3(0, 0, 20));
}

TEST_F(Scene, AClipPlayersHeaviestClipIsTheState) {
    auto* p = world().find("Agent")->get_component<ClipPlayer>();
    p->play("idle");
    frame();
    p->cross_fade("run", 0.3f);
    // 30 frames are 0.5 s, past the 0.3 s cross fade, so run outweighs idle by then.
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_EQ(list.items.size(), 4u);
    // running swings the thighs; idle keeps them still
    glm::mat4 a = list.joints[static_cast<size_t>(item_at(5).joint_offset) + 11];
    for (int i = 0; i < 10; ++i) frame();
    glm::mat4 b = list.joints[static_cast<size_t>(item_at(5).joint_offset) + 11];
    // Column 1 is where the matrix sends the y axis, so a difference here means that the thigh has
    // turned and not merely shifted.
    EXPECT_GT(glm::length(a[1] - b[1]), 0.05f);
}

} // namespace

// A gun taken in hand is raised: its "shown" clip plays once from when it comes into view, and
// again each time it comes back. A first-person model's field of view goes with its items.
TEST_F(Scene, AModelComingIntoViewPlaysItsShownClipOnceAndEachTimeItComesBack) {
    SceneObject* held = world().create_object("Held");
    auto* m = held->add_component<Model>();
    m->asset = "figure.glb";
    m->first_person_fov = 50;
    m->clips.resize(2);
    m->clips[0].state = "shown";
    m->clips[0].clip = "hit";
    m->clips[0].loop = false;
    m->clips[1].state = "idle";
    m->clips[1].clip = "idle";
    int hit = fig->clip_index("hit"), idle = fig->clip_index("idle");
    auto frames_of_hit = static_cast<int>(fig->clips[static_cast<size_t>(hit)].length * 60);
    frame();
    EXPECT_EQ(scene.clips_of(*held)->current(), hit);
    // its one item is held, the world's are not
    EXPECT_EQ(std::count_if(list.items.begin(), list.items.end(),
                            [](const model::DrawItem& i) { return i.first_person_fov == 50; }),
              1);
    EXPECT_EQ(std::count_if(list.items.begin(), list.items.end(),
                            [](const model::DrawItem& i) { return i.first_person_fov == 0; }),
              static_cast<long>(list.items.size()) - 1);
    for (int i = 0; i < frames_of_hit + 1; ++i) frame();
    EXPECT_EQ(scene.clips_of(*held)->current(), idle);
    held->set_active(false);
    frame();
    EXPECT_EQ(scene.clips_of(*held), nullptr);
    held->set_active(true);
    frame();
    EXPECT_EQ(scene.clips_of(*held)->current(), hit);
}

namespace {

// Models read from files stop at a total, whatever each is within its own caps: many files,
// each small enough, would run a phone out of memory together. The one past it is named, once,
// and is not drawn; those before it are.
class Totals : public WorldTest {};

TEST_F(Totals, AModelThatWouldTakeTheLoadedPastTheirTotalIsRefused) {
    std::string bytes, err;
    ASSERT_TRUE(world().assets().read_file("models/figure.glb", bytes, err)) << err;
    auto figure = model::load_model({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()},
                                    "models/figure.glb");
    ASSERT_TRUE(figure.model) << figure.error;
    size_t cap = figure.model->bytes() + 1000;
    model::ModelScene scene(cap);
    EXPECT_NE(scene.find(world(), "models/figure.glb"), nullptr);
    EXPECT_EQ(scene.find(world(), "models/soldier_friend.glb"), nullptr);
    EXPECT_EQ(scene.find(world(), "models/soldier_friend.glb"), nullptr);
    EXPECT_NE(scene.find(world(), "models/figure.glb"), nullptr);
    std::vector<std::string> errors = scene.take_errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("model 'models/soldier_friend.glb': its ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("bytes would take the models loaded past " + std::to_string(cap)),
              std::string::npos)
        << errors[0];
}

} // namespace
