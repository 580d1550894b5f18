#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "feedback/MiniMapMath.h"
#include "platform/console/console_target.h"
#include "platform/engine/reflect/type_info.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

glm::vec3 map(glm::vec3 view, float w, float h) {
    Rect r;
    r.size = {w, h};
    return MiniMapMath::CalculateMiniMapPosition(view, r);
}

TEST(MiniMapMath, MapsViewPointsFromTheRectangleCentreWithoutClamping) {
    struct Case {
        glm::vec2 size;
        glm::vec3 view;
        glm::vec3 expected;
    } cases[] = {
        // clang-format off
        {{200, 100}, {0.5f, 0.5f, 7}, {0, 0, 0}},
        {{200, 100}, {0, 0, 3}, {-100, -50, 0}},
        {{200, 100}, {1, 1, -2}, {100, 50, 0}},
        {{200, 100}, {0.75f, 0.2f, 7}, {50, -30, 0}},
        {{200, 100}, {1.2f, -0.1f, 7}, {140, -60, 0}}, // outside the view, outside the map
        {{0, 0}, {0.3f, 0.9f, 7}, {0, 0, 0}},
        {{0, 0}, {-4, 12, 7}, {0, 0, 0}},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "size " << c.size.x << "x" << c.size.y << ", view "
                                          << c.view.x << " " << c.view.y);
        glm::vec3 got = map(c.view, c.size.x, c.size.y);
        // within float rounding: 1.2f is a little above 1.2, so that x is 140.00002
        EXPECT_FLOAT_EQ(got.x, c.expected.x);
        EXPECT_FLOAT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.z, 0.0f);
    }
}

// Each product is rounded to a float before the subtraction: 0.5 + 2^-24 times 3 rounds (to
// even) up to 1.5 + 2^-22, so the result is 2^-22, where exact arithmetic gives 3 x 2^-24.
TEST(MiniMapMath, RoundsEachStepInSinglePrecision) {
    float just_past_half = std::nextafter(0.5f, 1.0f);
    glm::vec3 got = map({just_past_half, just_past_half, 0}, 3, 3);
    EXPECT_EQ(got.x, std::ldexp(1.0f, -22));
    EXPECT_EQ(got.y, std::ldexp(1.0f, -22));
    EXPECT_NE(static_cast<double>(got.x), static_cast<double>(just_past_half) * 3.0 - 1.5);
}

class MiniMapMathByName : public WorldTest {};

TEST_F(MiniMapMathByName, TheConsoleReachesItWithAnObjectsRectangle) {
    load(R"({"objects": [{"name": "Map", "components": [{"type": "Rect", "size": [200, 100]}]}]})");
    const TypeInfo* type = registry().find("MiniMapMath");
    ASSERT_NE(type, nullptr);
    const OpInfo* op = type->find_op("CalculateMiniMapPosition");
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(op->is_static);
    ConsoleValueCtx ctx(world());

    OpResult r = op->call(nullptr, std::vector<std::string>{"0.75", "0.2", "7", "Map"}, ctx);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value, "50 -30 0");

    r = op->call(nullptr, std::vector<std::string>{"0.75", "0.2", "7", "none"}, ctx);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value, "0 0 0"); // no rectangle counts as an empty one

    r = op->call(nullptr, std::vector<std::string>{"0.75", "0.2", "7", "Nowhere"}, ctx);
    EXPECT_FALSE(r.ok);
}

} // namespace
