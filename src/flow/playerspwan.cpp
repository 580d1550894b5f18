/*
 * Draws a spawn index at creation and moves the player to that point at start. Without an object
 * named "FPS Player" nothing happens and nothing is logged.
 */
#include "flow/playerspwan.h"

#include <string>

#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"

namespace outpost {

void playerspwan::on_create() {
    spawnindex = world().random().range(0, 3);
}

void playerspwan::on_start() {
    SceneObject* p = world().find("FPS Player");
    if (!p) return;
    player = &p->transform();
    // The cast turns a negative index into a huge one, so this single comparison rejects both
    // ends; the player then stays where he is.
    Transform* point = static_cast<size_t>(spawnindex) < spwanpoint.size()
                           ? spwanpoint[static_cast<size_t>(spawnindex)].get()
                           : nullptr;
    if (!point) {
        world().log().write("error: playerspwan '" + object().path() + "': no spawn point " +
                            std::to_string(spawnindex));
        return;
    }
    player->set_position(point->position());
}

void playerspwan::describe(Describe<playerspwan>& d) {
    d.field("player", &playerspwan::player)
        .field("spwanpoint", &playerspwan::spwanpoint)
        .field("spawnindex", &playerspwan::spawnindex);
}

} // namespace outpost
