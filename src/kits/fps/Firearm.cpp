/*
 * Runs a gun from the player's controls: timers for the shot, the reload and the blow, the rounds
 * in the magazine, and the ray that does the damage. on_frame() first ends what has run out, then
 * turns input into calls of Reload(), Melee() and Fire(), which check for themselves whether they
 * may start. Fire() and Melee() both hit through strike(), which finds the thing struck and hands
 * it on to damage, hit classification, sound and push. The owner is found through the inventory
 * above the weapon.
 */
#include "kits/fps/Firearm.h"

#include <algorithm>
#include <cstdint>

#include "kits/damage.h"
#include "kits/fps/PlayerCharacter.h"
#include "kits/fps/PlayerInput.h"
#include "kits/fps/PlayerMotor.h"
#include "kits/fps/WeaponInventory.h"
#include "kits/kit_time.h"
#include "kits/push.h"
#include "kits/shot_traces.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"

namespace outpost {

void Firearm::on_start() {
    // Looked up once, so the weapon must already hang below its inventory when it starts; without
    // one it neither fires nor strikes.
    inventory_ = object().get_component_in_parent<WeaponInventory>();
    SurfaceClips::preload(world(), impactSnd);
}

PlayerCharacter* Firearm::owner() const {
    WeaponInventory* inv = inventory_.get();
    return inv ? inv->character() : nullptr;
}

void Firearm::on_frame() {
    WeaponInventory* inv = inventory_.get();
    float now = world().time().time();
    // At least a tenth of a second, so that a quick gun's kick is seen at all.
    float round = fireRate > 0 ? std::max(0.1f, 1.0f / fireRate) : 0.1f;
    // This stands before the return below so that a gun just put away drops its firing flag too.
    // At 8 shots a second the flag lasts 0.125 s; at 20 it would be 0.05 s and is raised to 0.1.
    if (firing && (reached(now, lastShotTime + round) || !inv || inv->currentFirearm != this))
        firing = false;
    if (!inv || inv->currentFirearm != this) return;
    // Only the current weapon gets here, so a reload not cancelled when the gun is put away waits
    // until it is in hand again.
    if (reloading && reached(now, reload_end_)) {
        // With 12 of 30 rounds loaded and 10 in reserve, n is 10, leaving 22 and 0. A magazine
        // filled beyond its size makes n negative, and the max below then moves nothing.
        int n = std::min(magazineSize - magazine, reserve);
        magazine += std::max(0, n);
        reserve -= std::max(0, n);
        reloading = false;
    }
    if (meleeActive && reached(now, melee_end_)) meleeActive = false;
    PlayerCharacter* player = owner();
    const PlayerInput* in = player ? player->get_component<PlayerInput>() : nullptr;
    if (!in || player->dead) return;
    // Reload goes first: if it starts, a melee or fire press of the same frame is refused by the
    // reloading flag.
    if (in->reloadDown) Reload();
    if (in->meleeDown) Melee();
    if (automatic ? in->fireHeld : in->fireDown) {
        // An empty magazine reloads instead of firing.
        if (magazine <= 0) {
            // A pull on a gun with nothing left to load clicks, once a press.
            if (!Reload() && !reloading && reserve <= 0 && in->fireDown) sound(emptySnd.get(), 1);
        } else if (!friend_guarded(*in)) {
            Fire();
        }
    }
}

// Every condition is checked before anything changes, so a refused shot costs no round and does
// not move lastShotTime. It does not look at whether this is the inventory's current weapon;
// on_frame() does that.
bool Firearm::Fire() {
    WeaponInventory* inv = inventory_.get();
    PlayerCharacter* player = owner();
    if (!inv || !player || player->dead) return false;
    float now = world().time().time();
    if (reloading || meleeActive || inv->offhandThrowing || !inv->ready(now) || magazine <= 0)
        return false;
    // A fireRate of zero or less sets no wait between shots here, and also keeps the division from
    // running.
    if (fireRate > 0 && !reached(now, lastShotTime + 1.0f / fireRate)) return false;
    --magazine;
    if (shotsFired < INT32_MAX) ++shotsFired; // a counter of a long run, or one set by hand
    lastShotTime = now;
    firing = true;
    sound(fireSnd.get(), fireVol);
    sound(shellSnd.get(), 0.5f * fireVol);
    strike(range, damage, true);
    // The kick comes after the strike and only adds to the recoil angles, so it shows when the
    // LookController next builds its rotation and does not bend this shot.
    if (LookController* look = player->look.get()) look->AddRecoil(recoil, 0);
    return true;
}

// Asked by on_frame() only, so a direct call of Fire() is not held back by a friend in the way.
// The check covers the same range and layers as the shot itself.
bool Firearm::friend_guarded(const PlayerInput& in) {
    PlayerCharacter* player = owner();
    Transform* view = player ? player->viewCamera.get() : nullptr;
    if (in.aimAssist <= 0 || !in.thumbLook || !view) return false;
    return aim_.friend_along(world(), player->transform().root(), view->position(), view->forward(),
                             range, layers);
}

// Returns true only when a reload begins. The rounds move at its end, in on_frame(), so cancelling
// midway leaves magazine and reserve as they were.
bool Firearm::Reload() {
    if (reloading || meleeActive || magazine >= magazineSize || reserve <= 0) return false;
    reloading = true;
    reload_end_ = world().time().time() + reloadTime;
    sound(reloadSnd.get(), 1);
    return true;
}

// The blow lands at once, on the call. The meleeTime that follows only keeps another blow, a shot
// or a reload from starting.
bool Firearm::Melee() {
    PlayerCharacter* player = owner();
    if (!player || player->dead || meleeActive || reloading) return false;
    meleeActive = true;
    melee_end_ = world().time().time() + meleeTime;
    strike(meleeRange, meleeDamage, false);
    return true;
}

void Firearm::strike(float distance, float amount, bool shot) {
    // Cleared before the early return, so a strike without a view or a physics world also leaves
    // no object from an earlier hit.
    lastHitObject = nullptr;
    PlayerCharacter* player = owner();
    Transform* view = player ? player->viewCamera.get() : nullptr;
    PhysicsWorld* physics = PhysicsWorld::of(world());
    if (!view || !physics) return;
    // No source collider: agents switch their collisions with the player's body off, and a
    // shot from the body would pass through them. So the shot passes the player's own
    // colliders itself: the view is not always inside them (the lean point's sphere sits
    // at the eyes, the body round them), and a shot must never strike its shooter.
    QueryFilter f{.layers = layers, .hit_triggers = false};
    glm::vec3 dir = view->forward();
    physics->ray_cast_all(view->position(), dir, distance, hits_, f);
    const Transform& shooter = player->transform().root();
    const CastHit* first = nullptr;
    // The first entry that is not part of the player is taken as the thing struck, so this relies
    // on hits_ being ordered from near to far.
    for (const CastHit& h : hits_)
        if (h.object && !h.object->transform().is_child_of(shooter)) {
            first = &h;
            break;
        }
    // Seen from the gun in hand; a blow leaves nothing to see.
    if (shot)
        trace_shot(world(), view->position(),
                   first ? first->point : view->position() + dir * distance, first, &object());
    // A miss has already been traced to the end of the ray; nothing after this applies to it.
    if (!first) return;
    // Copied because first points into hits_, a buffer that the next strike fills again.
    CastHit hit = *first;
    SceneObject* target = hit.object.get();
    lastHitObject = target;
    impact_.base = impactSnd;
    impact_.play(world(), fireFx.get(), hit);

    // A foe standing before the hit and gone after it is the player's kill.
    SceneObject* foe = foe_of(*target);
    // The amount is passed on whole, whatever the distance to the hit.
    if (Damageable* d = target->get_component_in_parent<Damageable>()) {
        DamageInfo info;
        info.amount = amount;
        info.point = hit.point;
        info.direction = dir;
        info.attacker = &player->object();
        info.from_player = true;
        d->ApplyDamage(info);
    }
    // Classification and push also run for a target with no Damageable above it.
    classify_soldier_hit(*target, amount);
    // Asked again only after both the damage and the classification, so a foe felled by either one
    // counts.
    if (foe && !foe_of(*target)) world().app().shake(Haptic::Kill);
    // With the defaults this is 200 * 0.0003, or 0.06 m along the ray, for a shot and a blow
    // alike.
    push_body(*target, dir * (force * pushPerForce));
}

void Firearm::sound(const AudioClip* clip, float volume) {
    if (AudioSource* source = fireFx.get(); source && clip) source->play_one_shot(clip, volume);
}

void Firearm::describe(Describe<Firearm>& d) {
    d.field("lastShotTime", &Firearm::lastShotTime)
        .field("isSilenced", &Firearm::isSilenced)
        .field("held", &Firearm::held)
        .field("selectable", &Firearm::selectable)
        .field("damage", &Firearm::damage)
        .field("force", &Firearm::force)
        .field("range", &Firearm::range)
        .field("fireRate", &Firearm::fireRate)
        .field("automatic", &Firearm::automatic)
        .field("magazineSize", &Firearm::magazineSize)
        .field("magazine", &Firearm::magazine)
        .field("reserve", &Firearm::reserve)
        .field("reloadTime", &Firearm::reloadTime)
        .field("reloading", &Firearm::reloading)
        .field("firing", &Firearm::firing)
        .field("meleeDamage", &Firearm::meleeDamage)
        .field("meleeRange", &Firearm::meleeRange)
        .field("meleeTime", &Firearm::meleeTime)
        .field("meleeActive", &Firearm::meleeActive)
        .field("recoil", &Firearm::recoil)
        .field("pushPerForce", &Firearm::pushPerForce)
        .field("layers", &Firearm::layers)
        .field("shotsFired", &Firearm::shotsFired)
        .field("lastHitObject", &Firearm::lastHitObject)
        .field("fireFx", &Firearm::fireFx)
        .field("fireSnd", &Firearm::fireSnd)
        .field("emptySnd", &Firearm::emptySnd)
        .field("reloadSnd", &Firearm::reloadSnd)
        .field("shellSnd", &Firearm::shellSnd)
        .field("impactSnd", &Firearm::impactSnd)
        .field("fireVol", &Firearm::fireVol)
        .op("Fire", &Firearm::Fire)
        .op("Reload", &Firearm::Reload)
        .op("Melee", &Firearm::Melee);
}

} // namespace outpost
