/*
 * Runs a soldier frame by frame: it steers the navigation agent toward the target, and when in
 * range with a clear line it stops, turns and fires. on_start fills a pouch of child bullets that
 * fire draws on; an inactive bullet is a free one, so a bullet comes back by deactivating itself.
 * Sight checks, new paths and shots each wait for their own stored time instead of running every
 * frame.
 */
#include "kits/soldier/SoldierBrain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/audio_source.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "kits/fps/PlayerCharacter.h"
#include "kits/kit_time.h"
#include "kits/shot_traces.h"
#include "kits/soldier/SoldierBullet.h"
#include "platform/math/angles.h"
#include "platform/math/euler.h"
#include "platform/math/move_towards.h"
#include "platform/math/rotation.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/visual/shape.h"

namespace outpost {

namespace {
constexpr float kFacing = 15; // degrees off the target within which it fires
}

void SoldierBrain::on_start() {
    // A sound source or target set beforehand is kept; the scene is searched only for a missing
    // one.
    if (!fireFx && !gunfireObject.empty())
        if (SceneObject* o = world().find(gunfireObject)) fireFx = o->get_component<AudioSource>();
    if (!target)
        if (SceneObject* p = world().find_with_tag("Player")) target = &p->transform();
    // Copied once, so a later change to `speed` does not reach the agent from here.
    if (NavAgent* agent = get_component<NavAgent>()) agent->speed = speed;
    // The soldier's own bullets, reused shot after shot; children, so they go with its body.
    for (int i = 0; i < pouchSize; ++i) {
        SceneObject* o = world().create_object("Bullet", &object());
        SoldierBullet* b = o->add_component<SoldierBullet>();
        Shape* look = o->add_component<Shape>();
        look->kind = ShapeKind::Sphere;
        look->radius = 0.05f;
        look->color = {1.0f, 0.85f, 0.3f, 1.0f};
        look->lit = false;
        // Inactive marks it as free for fire to take.
        o->set_active(false);
        pouch_.push_back(b);
    }
}

// The centre of the target's capsule, put through that collider's transform, or one unit above the
// target's position when it has no capsule. `target` is not checked here: on_frame returns before
// this call when there is none.
glm::vec3 SoldierBrain::aim_point() const {
    Transform* t = target.get();
    if (CapsuleCollider* body = t->object().get_component<CapsuleCollider>())
        return body->transform().transform_point(body->center);
    return t->position() + glm::vec3(0, 1, 0);
}

// The first hit that is not the soldier's own body decides: clear if it belongs to the target,
// blocked otherwise. This relies on the hits coming nearest first. No hits, or no physics world,
// counts as clear.
bool SoldierBrain::clear_line(glm::vec3 from, glm::vec3 to) {
    PhysicsWorld* physics = PhysicsWorld::of(world());
    if (!physics) return true;
    QueryFilter f{.layers = sightLayers};
    physics->ray_cast_all(from, to - from, glm::length(to - from), hits_, f);
    for (const CastHit& h : hits_) {
        SceneObject* o = h.object.get();
        if (!o || o->transform().is_child_of(transform())) continue; // its own body
        return o->transform().is_child_of(*target);
    }
    return true;
}

// Turns about the vertical only. atan2(x, z) measures yaw from +Z, the axis fire treats as
// forward. At 270 degrees per second and a 0.02 s frame it turns 5.4 degrees, so a target 90
// degrees off returns 84.6. A point straight above or below gives no heading and counts as faced.
float SoldierBrain::face(glm::vec3 at, float dt) {
    glm::vec3 d = at - transform().position();
    if (glm::length(glm::vec2(d.x, d.z)) < 1e-4f) return 0;
    float want = glm::degrees(std::atan2(d.x, d.z));
    float yaw = move_towards_angle(transform().euler_angles().y, want, turnSpeed * dt);
    transform().set_rotation(euler_to_quat({0, yaw, 0}));
    return std::fabs(delta_angle(yaw, want));
}

void SoldierBrain::fire(glm::vec3 at) {
    SoldierBullet* bullet = nullptr;
    for (auto& b : pouch_)
        if (b && !b->object().active_self()) {
            bullet = b.get();
            break;
        }
    if (!bullet) return; // all in flight
    glm::vec3 eye = transform().position() + glm::vec3(0, eyeHeight, 0);
    glm::vec3 muzzle = eye + transform().forward() * 0.5f;
    Random& rnd = world().random();
    // Accuracy 0.6 with maxSpread 8 gives 0.4 * 8 = 3.2 degrees each way. The clamp keeps an
    // accuracy above 1 from turning the range inside out.
    float spread = (1 - std::clamp(accuracy, 0.0f, 1.0f)) * maxSpread;
    glm::quat stray = euler_to_quat({rnd.range(-spread, spread), rnd.range(-spread, spread), 0});
    // The stray acts first, in the aim's own frame, so it is measured from the aim line whichever
    // way that points.
    glm::vec3 dir = look_rotation(at - muzzle) * stray * glm::vec3(0, 0, 1);
    bullet->damage = bulletDamage;
    bullet->speed = bulletSpeed;
    bullet->shooter = &object();
    bullet->launch(muzzle, dir);
    // After launch, which normalises the direction used here. The end point is where the bullet
    // would be if it met nothing; a hit corrects it later.
    bullet->traceShot =
        trace_shot(world(), muzzle, muzzle + bullet->direction * (bullet->speed * bullet->lifeTime),
                   nullptr, nullptr, bullet->speed);
    if (shotsFired < INT32_MAX) ++shotsFired; // a counter of a long run, or one set by hand
    if (AudioSource* source = fireFx.get(); source && fireSnd)
        source->play_one_shot_at(fireSnd.get(), muzzle, fireVol);
}

void SoldierBrain::on_frame() {
    Transform* t = target.get();
    NavAgent* agent = get_component<NavAgent>();
    float dt = world().time().delta;
    // Written as a negation, the test also stops on a NaN delta, not just on zero.
    if (!t || !agent || !(dt > 0)) return;
    const PlayerCharacter* player = t->object().get_component<PlayerCharacter>();
    if (player && player->dead) {
        attacking = false;
        agent->stop();
        return;
    }
    float now = world().time().time();
    glm::vec3 pos = transform().position();
    glm::vec3 aim = aim_point();
    glm::vec3 to = t->position() - pos;
    // Ground distance: height is left out, so a target on the floor above can be in range and only
    // the sight check holds fire.
    float distance = glm::length(glm::vec2(to.x, to.z));
    // Between checks seesTarget keeps its last answer, which may be up to about sightTime old.
    if (reached(now, next_sight_)) {
        next_sight_ = now + sightTime;
        seesTarget = clear_line(pos + glm::vec3(0, eyeHeight, 0), aim);
    }
    bool was_attacking = attacking;
    attacking = seesTarget && distance <= attackRange;
    // Within `closest` it halts even without sight, but then does not fire.
    if (attacking || distance <= closest) {
        agent->stop();
    } else {
        agent->resume();
        if (reached(now, next_repath_)) {
            next_repath_ = now + repathTime;
            agent->set_destination(t->position());
        }
    }
    if (!attacking) return;
    // Each new attack waits out aimTime, yet max keeps a longer wait left by the last shot. At now
    // 10 with aimTime 0.5, a nextShotTime of 9 becomes 10.5, while 10.8 stays.
    if (!was_attacking) nextShotTime = std::max(nextShotTime, now + aimTime);
    // face stands first so that the soldier keeps turning on frames when the shot is not yet due.
    if (face(aim, dt) <= kFacing && reached(now, nextShotTime)) {
        fire(aim);
        // A rate of 2 gives 0.5 s between shots; zero or less puts the next one a billion seconds
        // off. The wait starts even when fire found no free bullet.
        nextShotTime = now + (fireRate > 0 ? 1 / fireRate : 1e9f);
    }
}

void SoldierBrain::describe(Describe<SoldierBrain>& d) {
    d.field("speed", &SoldierBrain::speed)
        .field("attackRange", &SoldierBrain::attackRange)
        .field("closest", &SoldierBrain::closest)
        .field("fireRate", &SoldierBrain::fireRate)
        .field("accuracy", &SoldierBrain::accuracy)
        .field("maxSpread", &SoldierBrain::maxSpread)
        .field("aimTime", &SoldierBrain::aimTime)
        .field("bulletDamage", &SoldierBrain::bulletDamage)
        .field("bulletSpeed", &SoldierBrain::bulletSpeed)
        .field("eyeHeight", &SoldierBrain::eyeHeight)
        .field("turnSpeed", &SoldierBrain::turnSpeed)
        .field("repathTime", &SoldierBrain::repathTime)
        .field("sightTime", &SoldierBrain::sightTime)
        .field("pouchSize", &SoldierBrain::pouchSize)
        .field("sightLayers", &SoldierBrain::sightLayers)
        .field("target", &SoldierBrain::target)
        .field("seesTarget", &SoldierBrain::seesTarget)
        .field("attacking", &SoldierBrain::attacking)
        .field("nextShotTime", &SoldierBrain::nextShotTime)
        .field("shotsFired", &SoldierBrain::shotsFired)
        .field("fireFx", &SoldierBrain::fireFx)
        .field("gunfireObject", &SoldierBrain::gunfireObject)
        .field("fireSnd", &SoldierBrain::fireSnd)
        .field("fireVol", &SoldierBrain::fireVol);
}

} // namespace outpost
