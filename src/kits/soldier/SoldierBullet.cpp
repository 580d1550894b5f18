/*
 * Moves a bullet by one step a frame and casts a line over that step, so a fast bullet does not
 * jump across thin things between frames. launch activates it; running out of time or striking
 * something deactivates it, which frees it for its soldier's next shot. A strike deals damage,
 * plays its sound and closes the shot's trace before the bullet is put away.
 */
#include "kits/soldier/SoldierBullet.h"

#include "kits/damage.h"
#include "kits/fps/PlayerCharacter.h"
#include "kits/game_link.h"
#include "kits/shot_traces.h"
#include "kits/soldier/SoldierBrain.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"

namespace outpost {

void SoldierBullet::on_start() {
    SurfaceClips::preload(world(), impact_.base);
    if (game_link::player_alive()) player = world().find("FPS Player");
}

void SoldierBullet::launch(glm::vec3 from, glm::vec3 dir) {
    float len = glm::length(dir);
    // A direction of almost no length becomes +Z, which avoids dividing by zero.
    direction = len > 1e-6f ? dir / len : glm::vec3(0, 0, 1);
    transform().set_position(from);
    // Restarted on each launch, or a reused bullet could count as spent on its first frame.
    firedTime = world().time().time();
    object().set_active(true);
}

void SoldierBullet::on_frame() {
    float dt = world().time().delta;
    if (!(dt > 0)) return;
    if (world().time().time() - firedTime > lifeTime) {
        object().set_active(false);
        return;
    }
    glm::vec3 from = transform().position();
    // At speed 40 and a 0.02 s frame the step is 0.8 units.
    glm::vec3 to = from + direction * (speed * dt);
    PhysicsWorld* physics = PhysicsWorld::of(world());
    CastHit hit;
    QueryFilter f{.layers = layers};
    if (!physics || !physics->line_cast(from, to, hit, f)) {
        transform().set_position(to);
        return;
    }
    SceneObject* target = hit.object.get();
    SceneObject* shooter_obj = shooter.get();
    if (target && shooter_obj && target->transform().is_child_of(shooter_obj->transform())) {
        transform().set_position(to); // out of its own soldier's body
        return;
    }
    SceneObject* p = player.get();
    // The player is hurt only by bullets that know it; others take what hits them.
    bool on_player = p && target && target->transform().is_child_of(p->transform());
    // Searched upward, so a hit on a child collider reaches a Damageable held by a parent.
    Damageable* d = target ? target->get_component_in_parent<Damageable>() : nullptr;
    if (d && (on_player || !dynamic_cast<PlayerCharacter*>(d))) {
        DamageInfo info;
        info.amount = damage;
        info.point = hit.point;
        info.direction = direction;
        info.attacker = shooter;
        d->ApplyDamage(info);
    }
    // Heard through its soldier's gun: the bullet itself is put away at once.
    if (SoldierBrain* brain = shooter_obj ? shooter_obj->get_component<SoldierBrain>() : nullptr)
        impact_.play(world(), brain->fireFx.get(), hit, brain->fireVol);
    // The trace was laid out to the full flight length at firing; this ends it at the strike and
    // adds the puff.
    end_shot(world(), traceShot, hit);
    transform().set_position(hit.point);
    object().set_active(false);
}

void SoldierBullet::describe(Describe<SoldierBullet>& d) {
    d.field("speed", &SoldierBullet::speed)
        .field("damage", &SoldierBullet::damage)
        .field("lifeTime", &SoldierBullet::lifeTime)
        .field("layers", &SoldierBullet::layers)
        .field("direction", &SoldierBullet::direction)
        .field("player", &SoldierBullet::player)
        .field("shooter", &SoldierBullet::shooter)
        .field("firedTime", &SoldierBullet::firedTime);
}

} // namespace outpost
