/*
 * A pointer that goes down on an ad is held until its release, so the game sees none of it even if
 * the ad goes meanwhile; one that went down elsewhere stays the game's, even over an ad.
 */
#include "platform/frontend/ad_touch.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/frontend/ad_screen.h"
#include "platform/sdk/ad_networks.h"

namespace outpost {

bool AdTouch::pointer(World& world, glm::vec2 window, int64_t id, PointerPhase phase, glm::vec2 pos,
                      Insets cutouts) {
    auto held = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.id == id; });
    if (phase == PointerPhase::Move) return held != held_.end();
    AdScreen screen = ad_screen(world, window, cutouts);
    if (phase == PointerPhase::Down) {
        if (held != held_.end()) held_.erase(held); // a lost release
        if (!screen.covers(pos)) return false;
        held_.push_back({id, screen.full && screen.close.contains(pos)});
        return true;
    }
    if (held == held_.end()) return false;
    bool on_close = held->on_close;
    held_.erase(held);
    // Both ends of the press must be on the button, and an ad already closing is not closed again.
    if (on_close && screen.full && !screen.closing && screen.close.contains(pos))
        if (AdNetworks* nets = world.service<AdNetworks>()) nets->sim().close_shown();
    return true;
}

} // namespace outpost
