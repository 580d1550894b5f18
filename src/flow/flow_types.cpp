/*
 * Enters the flow components in the registry by name and adds the checks that go with them. It has
 * no guard against a second run; register_all_types makes sure it is called once from there.
 */
#include "flow/flow_types.h"

#include "flow/DestroyRagdoll.h"
#include "flow/GuiManager.h"
#include "flow/HudReadout.h"
#include "flow/LevelBadges.h"
#include "flow/LevelManager.h"
#include "flow/ScManager.h"
#include "flow/ShopReadout.h"
#include "flow/StoreLinks.h"
#include "flow/Wavespawner.h"
#include "flow/WeaponController.h"
#include "flow/flow_scene_check.h"
#include "flow/healthcontroller.h"
#include "flow/lookat.h"
#include "flow/playerspwan.h"
#include "flow/rotataion.h"
#include "platform/engine/build_list.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/scene_data.h"

namespace outpost {

void register_flow_types() {
    Registry& r = registry();
    // Each string is the name the type is looked up by, so renaming one breaks the scenes and
    // lookups that use it.
    r.add<GuiManager>("GuiManager");
    r.add<StoreLinks>("StoreLinks");
    r.add<LevelBadges>("LevelBadges");
    r.add<ShopReadout>("ShopReadout");
    r.add<HudReadout>("HudReadout");
    r.add<LevelManager>("LevelManager");
    r.add<Wavespawner>("Wavespawner");
    r.add<ScManager>("ScManager");
    r.add<playerspwan>("playerspwan");
    r.add<lookat>("lookat");
    r.add<rotataion>("rotataion");
    r.add<WeaponController>("WeaponController");
    r.add<DestroyRagdoll>("DestroyRagdoll");
    r.add<healthcontroller>("healthcontroller");
    // Besides the types, this hooks in the check that refuses a level scene that cannot be won.
    add_scene_check(&check_level_scene);
    add_build_list_check(&check_menu_index);
}

} // namespace outpost
