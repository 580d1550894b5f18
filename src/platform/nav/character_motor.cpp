#include "platform/nav/character_motor.h"

#include <cmath>

#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_world.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"

namespace outpost {

// The capsule as it stands at the start of a step; positions below are of the object.
struct CharacterMotor::Body {
    PhysicsWorld* physics;
    const CapsuleCollider* capsule;
    glm::vec3 origin;      // object position the segment was taken at
    glm::vec3 bottom, top; // cap centres
    float radius;
    float feet; // object height minus the capsule's lowest point
};

CapsuleCollider* CharacterMotor::capsule() const {
    return object().get_component<CapsuleCollider>();
}

bool CharacterMotor::body(Body& b) {
    b.physics = PhysicsWorld::of(world());
    b.capsule = capsule();
    if (!b.physics || !b.capsule) {
        if (!reported_)
            world().log().write("error: CharacterMotor on '" + object().path() +
                                "': needs a CapsuleCollider on its object");
        reported_ = true;
        return false;
    }
    b.origin = transform().position();
    b.capsule->world_segment(b.bottom, b.top, b.radius);
    b.feet = b.origin.y - (std::min(b.bottom.y, b.top.y) - b.radius);
    return true;
}

float CharacterMotor::sweep(const Body& b, glm::vec3 at, glm::vec3 dir, float distance,
                            glm::vec3* normal) {
    glm::vec3 off = at - b.origin;
    CastHit hit;
    QueryFilter f{
        .layers = layers, .hit_triggers = false, .source = b.capsule, .start_contacts = true};
    if (!b.physics->capsule_cast(b.bottom + off, b.top + off, b.radius, dir, distance + skin, hit,
                                 f))
        return distance;
    if (normal) *normal = hit.normal;
    return std::max(0.0f, hit.distance - skin);
}

glm::vec3 CharacterMotor::slide(const Body& b, glm::vec3 pos, glm::vec3 motion) {
    for (int i = 0; i < 4; ++i) {
        float len = glm::length(motion);
        if (len < 1e-5f) break;
        glm::vec3 dir = motion / len;
        glm::vec3 n(0.0f);
        float moved = sweep(b, pos, dir, len, &n);
        pos += dir * moved;
        if (moved >= len) break;
        // Keep what is left of the motion along the surface met.
        motion = dir * (len - moved);
        motion -= n * glm::dot(motion, n);
    }
    return pos;
}

glm::vec3 CharacterMotor::move(glm::vec3 motion) {
    Body b;
    if (!body(b)) return glm::vec3(0.0f);
    glm::vec3 end = slide(b, b.origin, motion);
    transform().set_position(end);
    return end - b.origin;
}

bool CharacterMotor::jump(float speed) {
    if (!grounded) return false;
    vertical_speed = speed;
    grounded = false;
    jumping = true;
    // The highest point of the air time is counted at the feet, as step() counts it.
    Body b;
    air_top_ = body(b) ? b.origin.y - b.feet : transform().position().y;
    return true;
}

bool CharacterMotor::ground_below(const Body& b, glm::vec3 pos, float reach, float& got,
                                  glm::vec3& n) {
    n = glm::vec3(0, 1, 0);
    got = sweep(b, pos, -n, reach, &n);
    if (got < reach) return n.y >= std::cos(glm::radians(max_slope));
    float feet_y = pos.y - b.feet, h = 0;
    NavWorld* nav = NavWorld::of(world());
    if (!nav || !nav->ground_height(glm::vec3(pos.x, feet_y, pos.z), 0.05f, reach, h)) return false;
    got = feet_y - h;
    n = glm::vec3(0, 1, 0);
    return true;
}

void CharacterMotor::step(glm::vec3 walk_velocity, float dt) {
    if (!(dt > 0)) return;
    Body b;
    if (!body(b)) return;
    const glm::vec3 up(0, 1, 0);
    bool on_ground = grounded && vertical_speed <= 0;
    vertical_speed -= gravity * dt;
    if (on_ground)
        vertical_speed = std::max(vertical_speed, -gravity * dt); // no speed builds up standing
    float rise = vertical_speed * dt;

    // On the ground, walk lifted by the step height so as to clear low steps; keep that
    // only if it gets as far and comes down on ground (an edge too high, met by the
    // rounded bottom, would hold it up).
    glm::vec3 walk = glm::vec3(walk_velocity.x, 0, walk_velocity.z) * dt;
    glm::vec3 pos = slide(b, b.origin, walk);
    float fall = -rise;
    float got = 0;
    glm::vec3 n;
    bool found = false;
    float lift = on_ground ? sweep(b, b.origin, up, step_offset) : 0;
    if (lift > 0) {
        glm::vec3 lifted = slide(b, b.origin + up * lift, walk);
        auto progress = [&](glm::vec3 p) { return glm::dot(p - b.origin, walk); };
        float reach = lift + fall + step_offset;
        if (progress(lifted) >= progress(pos) - 1e-5f && ground_below(b, lifted, reach, got, n)) {
            pos = lifted;
            fall += lift;
            found = true;
        }
    }
    if (!found) {
        if (rise > 0) {
            float up_got = sweep(b, pos, up, rise);
            if (up_got < rise) vertical_speed = 0; // head against a ceiling
            pos += up * up_got;
            fall = 0;
        }
        // While on the ground it follows the ground down a step.
        found = ground_below(b, pos, fall + (on_ground ? step_offset : 0), got, n);
    }
    if (found) {
        pos -= up * got;
        grounded = true;
        jumping = false;
        vertical_speed = 0;
        ground_normal = n;
    } else {
        // In the air; ground too steep to stand on is slid down.
        pos = slide(b, pos, -up * fall);
        grounded = false;
    }
    float feet_now = pos.y - b.feet;
    if (grounded) {
        air_top_ = feet_now;
        fall_distance = 0;
    } else {
        air_top_ = std::max(air_top_, feet_now);
        fall_distance = air_top_ - feet_now;
    }
    velocity = (pos - b.origin) / dt;
    transform().set_position(pos);
}

void CharacterMotor::describe(Describe<CharacterMotor>& d) {
    d.field("gravity", &CharacterMotor::gravity)
        .field("step_offset", &CharacterMotor::step_offset)
        .field("max_slope", &CharacterMotor::max_slope)
        .field("skin", &CharacterMotor::skin)
        .field("layers", &CharacterMotor::layers)
        .field("grounded", &CharacterMotor::grounded)
        .field("jumping", &CharacterMotor::jumping)
        .field("vertical_speed", &CharacterMotor::vertical_speed)
        .field("fall_distance", &CharacterMotor::fall_distance)
        .field("velocity", &CharacterMotor::velocity)
        .op("jump", &CharacterMotor::jump);
}

} // namespace outpost
