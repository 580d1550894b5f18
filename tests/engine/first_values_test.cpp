// Statics kept with their first values: a new world starts them over, a scene load does not.
#include <gtest/gtest.h>

#include "platform/engine/first_values.h"
#include "platform/engine/reflect/describe.h"
#include "platform/world_setup.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// Statics of the kinds the game keeps: a published instance and plain values.
struct Keeper : Component {
    static inline Ref<Keeper> instance;
    static inline int count = 3;
    static inline float level = 0.5f;
    void on_create() override { instance = this; }
    static void describe(Describe<Keeper>& d) {
        d.static_field("instance", &Keeper::instance)
            .static_field("count", &Keeper::count)
            .static_field("level", &Keeper::level);
    }
};

const char* kKeeperScene = R"({"objects": [{"name": "K", "components": [{"type": "Keeper"}]}]})";

class FirstValues : public WorldTest {
protected:
    FirstValues() {
        if (!registry().find<Keeper>()) registry().add<Keeper>("Keeper");
    }
};

TEST_F(FirstValues, ANewWorldStartsTheStaticsOverWhileSceneLoadsKeepThem) {
    load(kKeeperScene);
    Keeper* first = world().find("K")->get_component<Keeper>();
    ASSERT_EQ(Keeper::instance.get(), first);
    Keeper::count = 9;
    Keeper::level = 2;

    ASSERT_EQ(world().load_scene_text(R"({"objects": []})"), "");
    frames(1);
    EXPECT_EQ(Keeper::count, 9);
    EXPECT_EQ(Keeper::level, 2.0f);

    load(kKeeperScene);
    ASSERT_TRUE(Keeper::instance);
    // The old world and its keeper are still there: only the new world cleared the handle.
    auto next = make_world();
    EXPECT_FALSE(Keeper::instance);
    EXPECT_EQ(Keeper::count, 3);
    EXPECT_EQ(Keeper::level, 0.5f);
    EXPECT_NE(world().find("K"), nullptr);
}

TEST(FirstValuesKept, AVariableKeptAgainAfterAChangeKeepsItsFirstValue) {
    static int plain = 1;
    keep_first_value(&plain);
    plain = 2;
    keep_first_value(&plain);
    plain = 5;
    World w;
    EXPECT_EQ(plain, 1);
}

} // namespace
