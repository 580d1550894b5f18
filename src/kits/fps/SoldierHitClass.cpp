// How the player's weapons class a hit on an enemy soldier. A head hit passes the damage
// the weapon did with this hit; any other part passes the shop's damage of the gun in use.
#include "kits/fps/Firearm.h"
#include "kits/game_link.h"
#include "kits/soldier/SoldierHitBox.h"
#include "platform/engine/scene_object.h"
#include "platform/visual/combat_traces.h"

namespace outpost {

void classify_soldier_hit(SceneObject& hit_object, float weapon_damage) {
    if (hit_object.layer() != 0 || !hit_object.compare_tag("HitBox")) return;
    bool head = hit_object.name() == "NeckHead";
    if (SoldierHitBox* box = hit_object.get_component<SoldierHitBox>()) {
        const SoldierHealth* soldier =
            box->soldier ? box->soldier.get() : hit_object.get_component_in_parent<SoldierHealth>();
        bool was_alive = soldier && !soldier->dead;
        box->ApplyDamage(head ? weapon_damage : static_cast<float>(game_link::shop_gun().damage));
        // the HUD confirms a kill that this hit made
        if (was_alive && soldier->dead)
            if (CombatTraces* traces = CombatTraces::of(hit_object.world()))
                traces->player_kill(hit_object.world().time().time());
    }
    flag_soldier_hit(hit_object, head);
}

void flag_soldier_hit(SceneObject& hit_object, bool head) {
    // The marker goes to the top of the hierarchy that holds the hit box.
    Transform* parent = hit_object.transform().parent();
    if (!parent) return;
    game_link::flag_soldier_hit(parent->root().object(), head);
}

} // namespace outpost
