#include "kits/npc/NpcWeapon.h"

#include <algorithm>
#include <cstdint>

#include "npc/AI.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/block_pool.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/world.h"
#include "kits/shot_traces.h"
#include "platform/physics/physics_world.h"

namespace outpost {

namespace {
// Weapons in being, whether in play or a prefab's.
std::size_t weapons = 0;
} // namespace

NpcWeapon::NpcWeapon() {
    ++weapons;
}
NpcWeapon::~NpcWeapon() {
    --weapons;
}

void NpcWeapon::on_create() {
    if (!AIComponent) AIComponent = object().get_component_in_parent<AI>();
    // Each weapon runs a burst and a reload at once at most. Their frames' room is made as
    // weapons come, not when a charge first has more of them firing together than ever.
    static const std::size_t burst = Sequence::frame_bytes(Burst());
    static const std::size_t reload = Sequence::frame_bytes(Reload());
    block_pool::reserve(burst, 2 * weapons);
    block_pool::reserve(reload, 2 * weapons);
}

bool NpcWeapon::target_alive() const {
    AI* ai = AIComponent.get();
    if (!ai || !ai->target) return false;
    Transform* t = ai->target.get();
    if (t == ai->playerTransform.get() || t == ai->LeanTransform()) return true;
    AI* other = ai->TargetAIComponent.get();
    return other && other->enabled();
}

void NpcWeapon::FireAtTarget() {
    if (reloading || burstLeft > 0) return;
    burstLeft = std::max(1, world().random().range(burstMin, burstMax + 1));
    fire_one();
    if (burstLeft > 0) start_sequence(Burst(), "Burst");
}

Sequence NpcWeapon::Burst() {
    while (burstLeft > 0) {
        co_await seconds(burstInterval);
        if (!target_alive()) break;
        fire_one();
    }
    burstLeft = 0;
}

Sequence NpcWeapon::Reload() {
    reloading = true;
    if (fireFx && reloadSnd) fireFx->play_one_shot(reloadSnd.get(), fireVol);
    co_await seconds(reloadTime);
    ammo = magazineSize;
    reloading = false;
}

void NpcWeapon::fire_one() {
    AI* ai = AIComponent.get();
    if (ammo <= 0) {
        burstLeft = 0;
        if (!reloading) start_sequence(Reload(), "Reload");
        return;
    }
    --ammo;
    --burstLeft;
    if (shotsFired < INT32_MAX) ++shotsFired; // a counter of a long run, or one set by hand
    lastFireTime = world().time().time();
    if (fireFx && fireSnd) fireFx->play_one_shot(fireSnd.get(), fireVol);

    glm::vec3 origin = muzzle ? muzzle->position() : ai ? ai->EyePoint() : transform().position();
    glm::vec3 aim = ai ? ai->lastVisibleTargetPosition : origin + transform().forward();
    glm::vec3 dir = aim - origin;
    if (glm::dot(dir, dir) < 1e-12f) dir = transform().forward();
    dir = glm::normalize(dir);
    // Stray within the weapon's spread: a turn about the vertical, then about the side axis.
    Random& rng = world().random();
    float yaw = rng.range(-inaccuracy, inaccuracy);
    float pitch = rng.range(-inaccuracy, inaccuracy);
    glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), dir);
    if (glm::dot(side, side) > 1e-8f) {
        dir = glm::angleAxis(glm::radians(pitch), glm::normalize(side)) * dir;
        dir = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) * dir;
    }

    PhysicsWorld* physics = PhysicsWorld::of(world());
    if (!physics) return;
    QueryFilter filter;
    filter.layers = hitMask;
    Transform& shooter = ai ? ai->transform() : transform();
    // The nearest hit that is not the shooter's own body: a closest-hit ray, taken again
    // from just past each of its own colliders, rather than every hit along the range.
    constexpr float kPast = 0.01f;
    constexpr int kMaxOwnHits = 4;
    float left = range;
    const glm::vec3 muzzle_at = origin;
    CastHit h;
    const CastHit* landed = nullptr;
    for (int i = 0; i <= kMaxOwnHits && left > 0; ++i) {
        if (!physics->ray_cast(origin, dir, left, h, filter)) break;
        SceneObject* o = h.object.get();
        if (o && o->transform().is_child_of(shooter)) {
            origin = h.point + dir * kPast;
            left -= h.distance + kPast;
            continue;
        }
        lastHit = h;
        landed = &h;
        impact_.base = impactSnd;
        impact_.play(world(), fireFx.get(), h, fireVol);
        if (Damageable* d = o ? o->get_component_in_parent<Damageable>() : nullptr) {
            DamageInfo hit;
            hit.amount = damage;
            hit.point = h.point;
            hit.direction = dir;
            hit.attacker = &shooter.object();
            d->ApplyDamage(hit);
            if (shotsLanded < INT32_MAX)
                ++shotsLanded; // a counter of a long run, or one set by hand
        }
        break;
    }
    trace_shot(world(), muzzle_at, landed ? landed->point : origin + dir * std::max(left, 0.0f),
               landed);
    if (ammo <= 0 && !reloading) start_sequence(Reload(), "Reload");
}

void NpcWeapon::describe(Describe<NpcWeapon>& d) {
    d.field("damage", &NpcWeapon::damage)
        .field("range", &NpcWeapon::range)
        .field("burstMin", &NpcWeapon::burstMin)
        .field("burstMax", &NpcWeapon::burstMax)
        .field("burstInterval", &NpcWeapon::burstInterval)
        .field("magazineSize", &NpcWeapon::magazineSize)
        .field("ammo", &NpcWeapon::ammo)
        .field("reloadTime", &NpcWeapon::reloadTime)
        .field("inaccuracy", &NpcWeapon::inaccuracy)
        .field("hitMask", &NpcWeapon::hitMask)
        .field("muzzle", &NpcWeapon::muzzle)
        .field("fireFx", &NpcWeapon::fireFx)
        .field("fireSnd", &NpcWeapon::fireSnd)
        .field("reloadSnd", &NpcWeapon::reloadSnd)
        .field("impactSnd", &NpcWeapon::impactSnd)
        .field("fireVol", &NpcWeapon::fireVol)
        .field("AIComponent", &NpcWeapon::AIComponent)
        .field("reloading", &NpcWeapon::reloading)
        .field("burstLeft", &NpcWeapon::burstLeft)
        .field("shotsFired", &NpcWeapon::shotsFired)
        .field("shotsLanded", &NpcWeapon::shotsLanded)
        .field("lastFireTime", &NpcWeapon::lastFireTime)
        .field("lastHit", &NpcWeapon::lastHit)
        .op("FireAtTarget", &NpcWeapon::FireAtTarget);
    // The names its sequences start under, known before the first fight starts one.
    intern_name("Burst");
    intern_name("Reload");
}

} // namespace outpost
