/*
 * Runs the registration of each subsystem in a fixed order, with the platform's types ahead of
 * those that may build on them.
 */
#include "game_types.h"

#include "ads/ads_types.h"
#include "camera/camera_types.h"
#include "feedback/feedback_types.h"
#include "flow/flow_types.h"
#include "npc/npc_types.h"
#include "kits/kits_types.h"
#include "platform/platform_types.h"
#include "presentation/presentation_types.h"

namespace outpost {

void register_all_types() {
    // Set before the calls below, so a repeated call returns at once and no type is registered
    // twice.
    static bool done = false;
    if (done) return;
    done = true;
    register_platform_types(); // first: game types may name platform bases
    register_kits_types();
    register_flow_types();
    register_camera_types();
    register_npc_types();
    register_feedback_types();
    register_presentation_types();
    register_ads_types();
}

} // namespace outpost
