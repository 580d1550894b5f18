/*
 * Builds and steps the test world and turns load errors into test failures.
 */
#include "support/world_fixture.h"

#include <cmath>

#include "game_types.h"
#include "platform/world_setup.h"

namespace outpost::testing {

WorldTest::WorldTest() {
    register_all_types();
    world_ = make_world();
    world_->log().add_sink(&log_);
}

// The world's log holds a pointer to log_, so the world has to go first.
WorldTest::~WorldTest() { world_.reset(); }

void WorldTest::frames(int n, double frame_time) {
    for (int i = 0; i < n; ++i) world_->step(frame_time);
}

void WorldTest::run_seconds(double seconds, double frame_time) {
    // Rounding can put a quotient such as 0.5 / (1/60) slightly above 30; the small margin keeps
    // ceil from adding a 31st frame.
    int n = static_cast<int>(std::ceil(seconds / frame_time - 1e-6));
    frames(n, frame_time);
}

void WorldTest::load(const std::string& json) {
    std::string err = world_->load_scene_text(json);
    ASSERT_EQ(err, "");
}

} // namespace outpost::testing

namespace outpost::testing {
const Prefab* put_prefab(World& w, const std::string& name, const std::string& json) {
    std::string err;
    auto data = read_scene_data(w, json, "prefabs/" + name + ".json", err);
    EXPECT_EQ(err, "");
    // EXPECT_EQ does not end the function, so a failed read has to leave here.
    if (!data) return nullptr;
    auto p = std::make_unique<Prefab>();
    p->name = name;
    p->data = std::move(data);
    return w.assets().put(std::move(p));
}
} // namespace outpost::testing
