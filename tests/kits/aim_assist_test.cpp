// The help a thumb gets in aiming: the assist's slowing over a foe and its pull toward one,
// and auto-fire. Each only ever for a foe in sight, never a friend, and the assist never
// for the mouse.
#include <cmath>

#include "kit_fixture.h"
#include "kits/fps/PlayerInput.h"
#include "kits/soldier/SoldierBrain.h"
#include "platform/math/angles.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// What stands 12 m ahead of the player's eyes, a little to the right of the view's centre.
enum class Ahead { Foe, Friend, FoeBehindAWall, HostileAgent };

class Aim : public KitTest {
protected:
    // The player at the origin facing +z; `what` 12 m ahead at `x` metres to the right.
    void stage(Ahead what, float x = 0) {
        glm::vec3 at{x, 0, 12};
        std::string more =
            R"({"name": "NPC Manager", "components": [{"type": "FactionRegistry"}]})";
        if (what == Ahead::Foe || what == Ahead::FoeBehindAWall)
            more += ",\n" + soldier_at("Soldier", at, R"({"SoldierBrain": {"speed": 0}})");
        if (what == Ahead::FoeBehindAWall)
            more += R"(, {"name": "Wall", "position": [0, 1.5, 6], "components": [
                {"type": "BoxCollider", "size": [8, 3, 0.4]}]})";
        if (what == Ahead::Friend || what == Ahead::HostileAgent)
            more += R"(, {"prefab": ")" +
                    std::string(what == Ahead::Friend ? "FriendlyAgent" : "HostileAgent") +
                    R"(", "name": "Agent", "position": )" + vec(at) + "}";
        arena({0, 0, 0}, more);
        style(LookDevice::Touch, AimAssist::Off);
        frames(30); // the view settles at the eyes
        if (SceneObject* s = world().find("Soldier"))
            s->get_component<SoldierBrain>()->set_enabled(false);
    }
    void style(LookDevice device, AimAssist assist, bool auto_fire = false) {
        ControlStyle s;
        s.device = device;
        s.assist = assist;
        s.auto_fire = auto_fire;
        world().input().set_style(s);
    }
    // The yaw the view turns in one frame under `look` units of input to the right.
    float turn_of(float look) {
        float before = look_yaw();
        hold(Control::Look, look, 0);
        frames(1);
        release(Control::Look);
        return delta_angle(before, look_yaw());
    }
    float look_yaw() { return this->look->yawAngle; }
    // Degrees between the view's centre and where the stand-in at `x` is seen.
    float off_target(float x) {
        glm::vec3 eye = character->viewCamera->position();
        glm::vec3 to = glm::vec3(x, eye.y, 12) - eye;
        return delta_angle(glm::degrees(std::atan2(character->viewCamera->forward().x,
                                                   character->viewCamera->forward().z)),
                           glm::degrees(std::atan2(to.x, to.z)));
    }
};

TEST_F(Aim, ATurnSlowsWhileTheViewCrossesAFoeOnlyForAThumb) {
    struct Case {
        const char* name;
        Ahead what;
        LookDevice device;
        AimAssist assist;
        float share; // of the unassisted turn (2 degrees a unit)
    } cases[] = {
        {"off", Ahead::Foe, LookDevice::Touch, AimAssist::Off, 1},
        {"low, touch", Ahead::Foe, LookDevice::Touch, AimAssist::Low, 0.6f},
        {"low, pad", Ahead::Foe, LookDevice::Pad, AimAssist::Low, 0.6f},
        {"low, a hostile agent", Ahead::HostileAgent, LookDevice::Touch, AimAssist::Low, 0.6f},
        {"high, the mouse", Ahead::Foe, LookDevice::Mouse, AimAssist::High, 1},
        {"low, a friend", Ahead::Friend, LookDevice::Touch, AimAssist::Low, 1},
        {"high, a friend", Ahead::Friend, LookDevice::Touch, AimAssist::High, 1},
        {"high, touch", Ahead::Foe, LookDevice::Touch, AimAssist::High, 0.7f},
        {"low, a foe behind a wall", Ahead::FoeBehindAWall, LookDevice::Touch, AimAssist::Low, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage(c.what);
        style(c.device, c.assist);
        float turn = turn_of(0.05f);
        // High also pulls toward the body's middle, nearly straight ahead: a little either way.
        EXPECT_NEAR(turn, 0.1f * c.share, c.assist == AimAssist::High ? 0.02f : 1e-4f);
        EXPECT_EQ(look->assist.slowed, c.share < 1);
        if (c.assist != AimAssist::High || c.share == 1) {
            EXPECT_FALSE(look->assist.pulled);
        }
    }
}

TEST_F(Aim, HighPullsTheViewTowardAFoesBodyWhileThePlayerAims) {
    struct Case {
        const char* name;
        Ahead what;
        LookDevice device;
        AimAssist assist;
        bool moving; // the player walks (else does nothing at all)
        bool pulled;
    } cases[] = {
        {"high, walking", Ahead::Foe, LookDevice::Touch, AimAssist::High, true, true},
        {"high, a pad", Ahead::Foe, LookDevice::Pad, AimAssist::High, true, true},
        {"high, idle", Ahead::Foe, LookDevice::Touch, AimAssist::High, false, false},
        {"low", Ahead::Foe, LookDevice::Touch, AimAssist::Low, true, false},
        {"high, the mouse", Ahead::Foe, LookDevice::Mouse, AimAssist::High, true, false},
        {"high, a friend", Ahead::Friend, LookDevice::Touch, AimAssist::High, true, false},
        {"high, behind a wall", Ahead::FoeBehindAWall, LookDevice::Touch, AimAssist::High, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage(c.what, 1.0f); // about 4.8 degrees to the right of the view's centre
        style(c.device, c.assist);
        float before = off_target(1.0f);
        ASSERT_GT(before, 4.0f);
        if (c.moving) hold(Control::Move, 0, 0.01f);
        frames(30);
        release(Control::Move);
        float after = off_target(1.0f);
        if (c.pulled) {
            EXPECT_LT(std::fabs(after), 1.0f); // gently: half a second brings it round
            EXPECT_GT(look_yaw(), 0.0f);       // turned right, toward the foe
        } else {
            EXPECT_NEAR(after, before, 0.05f);
        }
    }
    // Out of the cone it pulls at nothing.
    stage(Ahead::Foe, 4.0f); // about 18 degrees off
    style(LookDevice::Touch, AimAssist::High);
    hold(Control::Move, 0, 0.01f);
    frames(10);
    EXPECT_EQ(look_yaw(), 0.0f);
}

TEST_F(Aim, AutoFireShootsWhileTheCrosshairRestsOnAFoeInRangeAndSight) {
    struct Case {
        const char* name;
        Ahead what;
        bool on;
        float range;
        bool fires;
    } cases[] = {
        {"a foe", Ahead::Foe, true, 300, true},
        {"a hostile agent", Ahead::HostileAgent, true, 300, true},
        {"switched off", Ahead::Foe, false, 300, false},
        {"out of range", Ahead::Foe, true, 8, false},
        {"a friend", Ahead::Friend, true, 300, false},
        {"behind a wall", Ahead::FoeBehindAWall, true, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage(c.what);
        style(LookDevice::Mouse, AimAssist::Off, c.on); // auto-fire serves every device
        gun().range = c.range;
        int before = gun().shotsFired;
        frames(1);
        EXPECT_EQ(player->get_component<PlayerInput>()->autoFiring, c.fires);
        frames(40); // the shipped gun 0 is semi-automatic: it fires again as soon as it may
        int shots = gun().shotsFired - before;
        if (c.fires)
            EXPECT_GE(shots, 2);
        else
            EXPECT_EQ(shots, 0);
    }
}

TEST_F(Aim, TheAssistHoldsTheTriggerWhileAFriendIsFirstAlongTheView) {
    struct Case {
        const char* name;
        Ahead what;
        LookDevice device;
        AimAssist assist;
        bool fires;
    } cases[] = {
        {"a friend, assisted", Ahead::Friend, LookDevice::Touch, AimAssist::Low, false},
        {"a friend, a pad", Ahead::Friend, LookDevice::Pad, AimAssist::High, false},
        {"a friend, no assist", Ahead::Friend, LookDevice::Touch, AimAssist::Off, true},
        {"a friend, the mouse", Ahead::Friend, LookDevice::Mouse, AimAssist::High, true},
        {"a foe, assisted", Ahead::Foe, LookDevice::Touch, AimAssist::High, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage(c.what);
        style(c.device, c.assist);
        int before = gun().shotsFired;
        tap(Control::Fire);
        EXPECT_EQ(gun().shotsFired - before, c.fires ? 1 : 0);
    }
}

} // namespace
