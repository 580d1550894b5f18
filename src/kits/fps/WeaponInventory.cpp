/*
 * Keeps one of the player's guns in hand and runs grenade throws. At the start it marks the guns
 * the player owns and selects the first; after that each frame finishes a throw that is due, then
 * acts on the player's switch and grenade presses. Every change of weapon goes through
 * SelectWeapon, which shows one gun and starts the wait that ready() checks. A throw is a timer:
 * ThrowGrenade starts it, and on_frame casts a ray when it runs out and sets off the blast there.
 */
#include "kits/fps/WeaponInventory.h"

#include <algorithm>

#include "kits/fps/Firearm.h"
#include "kits/fps/PlayerCharacter.h"
#include "kits/fps/PlayerInput.h"
#include "kits/fps/PlayerMotor.h"
#include "kits/game_link.h"
#include "kits/kit_time.h"
#include "kits/shot_traces.h"
#include "kits/soldier/SoldierHealth.h"
#include "kits/soldier/SoldierHitBox.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs_store.h"

namespace outpost {

void WeaponInventory::on_start() {
    character_ = object().get_component_in_parent<PlayerCharacter>();
    if (!character_) character_ = world().find_component<PlayerCharacter>(true);
    // Must run before the choice below, because it sets firstWeapon and the held flags.
    take_shop_weapons();
    // A negative firstWeapon becomes a huge size_t, so the one comparison rejects both ends.
    Firearm* first = static_cast<size_t>(firstWeapon) < weapons.size()
                         ? weapons[static_cast<size_t>(firstWeapon)].get()
                         : nullptr;
    SelectWeapon(first && first->held && firstWeapon >= 0 ? firstWeapon : 0);
    // SelectWeapon has just set a wait of switchTime, as currentWeapon starts at -1; this drops
    // it.
    ready_time_ = 0; // the first weapon is in hand from the start
}

void WeaponInventory::take_shop_weapons() {
    // Slot 0 is skipped and keeps the flags it was set up with.
    for (size_t i = 1; i < weapons.size(); ++i)
        if (Firearm* f = weapons[i].get())
            if (game_link::gun_owned(world(), static_cast<int>(i))) f->held = f->selectable = true;
    totalWeapons = 0;
    for (auto& w : weapons)
        if (w && w->held) ++totalWeapons;
    int chosen = game_link::chosen_gun(world());
    // Stored even when it names no slot; on_start then falls back to slot 0.
    firstWeapon = chosen;
    if (static_cast<size_t>(chosen) >= weapons.size()) return;
    // Only the chosen gun takes the shop's numbers; the others keep their own.
    if (Firearm* f = weapons[static_cast<size_t>(chosen)].get()) {
        game_link::ShopGun shop = game_link::shop_gun();
        f->damage = static_cast<float>(shop.damage);
        f->force = static_cast<float>(shop.force);
        f->range = shop.range;
    }
}

// Does not ask whether the gun is held; cycle and on_start check that first. A bad or empty slot
// returns false and changes nothing.
bool WeaponInventory::SelectWeapon(int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= weapons.size() ||
        !weapons[static_cast<size_t>(slot)])
        return false;
    for (size_t i = 0; i < weapons.size(); ++i) {
        Firearm* f = weapons[i].get();
        if (!f) continue;
        bool chosen = static_cast<int>(i) == slot;
        if (!chosen) f->cancel_reload();
        // Only the gun in hand is out (and shown); it is never its inventory's own object.
        if (&f->object() != &object()) f->object().set_active(chosen);
    }
    // Compared before currentWeapon is overwritten, so choosing the gun already in hand does not
    // restart the wait.
    if (currentWeapon != slot) ready_time_ = world().time().time() + switchTime;
    currentWeapon = slot;
    currentFirearm = weapons[static_cast<size_t>(slot)];
    return true;
}

// Tries the other slots in turn and stops before coming back to the current one, so it returns
// false when no other gun can be used.
bool WeaponInventory::cycle(int step) {
    int n = static_cast<int>(weapons.size());
    for (int k = 1; k < n; ++k) {
        // The second modulo brings negative values back into range: with 11 slots, one step back
        // from slot 0 gives -1, then 10.
        int i = ((currentWeapon + step * k) % n + n) % n;
        Firearm* f = weapons[static_cast<size_t>(i)].get();
        if (f && f->held && f->selectable) return SelectWeapon(i);
    }
    return false;
}

bool WeaponInventory::NextWeapon() {
    return cycle(1);
}

bool WeaponInventory::PreviousWeapon() {
    return cycle(-1);
}

// The grenade is spent at the press, and a second throw is refused until this one ends.
bool WeaponInventory::ThrowGrenade() {
    PlayerCharacter* p = character_.get();
    if (!p || p->dead || throwing_ || grenades <= 0) return false;
    if (Firearm* f = currentFirearm.get()) f->cancel_reload();
    --grenades;
    offhandThrowing = throwing_ = true;
    throw_end_ = world().time().time() + grenadeThrowTime;
    return true;
}

void WeaponInventory::on_frame() {
    PlayerCharacter* p = character_.get();
    if (!p) return;
    // Handled before the check for a dead player, so a grenade thrown just before death still goes
    // off.
    if (throwing_ && reached(world().time().time(), throw_end_)) {
        offhandThrowing = throwing_ = false;
        Transform* view = p->viewCamera.get();
        PhysicsWorld* physics = PhysicsWorld::of(world());
        if (view && physics) {
            const PlayerMotor* motor = p->get_component<PlayerMotor>();
            QueryFilter f{.layers = LayerMask::all(),
                          .hit_triggers = false,
                          .source = motor ? motor->bodyCapsule.get() : nullptr};
            CastHit hit;
            // The aim is taken now, not at the press, so turning during the throw moves the blast.
            glm::vec3 from = view->position(), dir = view->forward();
            if (physics->ray_cast(from, dir, grenadeRange, hit, f))
                explode(hit.point, hit.normal);
            else
                explode(from + dir * grenadeRange, glm::vec3(0.0f));
        }
    }
    const PlayerInput* in = p->get_component<PlayerInput>();
    if (!in || p->dead) return;
    if (in->nextWeaponDown) NextWeapon();
    if (in->previousWeaponDown) PreviousWeapon();
    if (in->grenadeDown) ThrowGrenade();
}

void WeaponInventory::explode(glm::vec3 at, glm::vec3 surface) {
    PhysicsWorld* physics = PhysicsWorld::of(world());
    // The radius is a divisor below, so it must be above zero.
    if (!physics || !(grenadeRadius > 0)) return;
    trace_blast(world(), at, surface);
    world().app().shake(Haptic::Blast);
    physics->overlap_sphere(at, grenadeRadius, touched_);
    damaged_.clear();
    // A body of several colliders is damaged once, by the part nearest the blast.
    std::sort(touched_.begin(), touched_.end(), [&](const Collider* a, const Collider* b) {
        // Measured to each collider's transform, the same distance the damage uses, so the part
        // that counts for a body is the one with the highest damage.
        return glm::length(a->transform().position() - at) <
               glm::length(b->transform().position() - at);
    });
    // Returns true the first time it is asked about a body and remembers it. Plain pointers let
    // soldiers and other damageable things share one list.
    auto once = [&](const void* who) {
        if (std::find(damaged_.begin(), damaged_.end(), who) != damaged_.end()) return false;
        damaged_.push_back(who);
        return true;
    };
    for (Collider* c : touched_) {
        glm::vec3 to = c->transform().position() - at;
        // Falls off in a straight line: 2.5 metres from a blast of radius 5 and damage 150 gives
        // 75. A large collider can touch the sphere while its position lies outside, hence the
        // floor at 0.
        float amount = grenadeDamage * std::max(0.0f, 1 - glm::length(to) / grenadeRadius);
        SceneObject& o = c->object();
        if (SoldierHitBox* box = o.get_component<SoldierHitBox>()) {
            if (SoldierHealth* s = box->soldier.get(); s && once(s)) {
                s->ApplyDamage(amount);
                // A blast that hurts a soldier is a body hit: it pays as a shot does.
                if (amount > 0) flag_soldier_hit(o, false);
            }
            // A hit box is finished here whether or not it did damage, so it never reaches the
            // Damageable path below.
            continue;
        }
        Damageable* d = o.get_component_in_parent<Damageable>();
        if (!d || !once(d)) continue;
        DamageInfo info;
        info.amount = amount;
        info.point = c->transform().position();
        // A body right at the centre has no direction to normalize, so it is pushed straight up.
        info.direction = glm::length(to) > 1e-4f ? glm::normalize(to) : glm::vec3(0, 1, 0);
        info.attacker = character_ ? &character_->object() : nullptr;
        info.from_player = true;
        info.explosion = true;
        d->ApplyDamage(info);
    }
}

// The timers and the throw's private flag are not listed here.
void WeaponInventory::describe(Describe<WeaponInventory>& d) {
    d.field("offhandThrowing", &WeaponInventory::offhandThrowing)
        .field("currentFirearm", &WeaponInventory::currentFirearm)
        .field("weapons", &WeaponInventory::weapons)
        .field("firstWeapon", &WeaponInventory::firstWeapon)
        .field("currentWeapon", &WeaponInventory::currentWeapon)
        .field("totalWeapons", &WeaponInventory::totalWeapons)
        .field("switchTime", &WeaponInventory::switchTime)
        .field("grenades", &WeaponInventory::grenades)
        .field("grenadeThrowTime", &WeaponInventory::grenadeThrowTime)
        .field("grenadeRange", &WeaponInventory::grenadeRange)
        .field("grenadeRadius", &WeaponInventory::grenadeRadius)
        .field("grenadeDamage", &WeaponInventory::grenadeDamage)
        .op("SelectWeapon", &WeaponInventory::SelectWeapon)
        .op("NextWeapon", &WeaponInventory::NextWeapon)
        .op("PreviousWeapon", &WeaponInventory::PreviousWeapon)
        .op("ThrowGrenade", &WeaponInventory::ThrowGrenade);
}

} // namespace outpost
