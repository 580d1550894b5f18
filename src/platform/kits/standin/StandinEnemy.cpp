/*
 * Destroys one enemy's object, or those of all such enemies in the world.
 */
#include "platform/kits/standin/StandinEnemy.h"

#include <vector>

#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"

namespace outpost {

void StandinEnemy::Die() {
    world().destroy(&object());
}

void StandinEnemy::DieAll() {
    std::vector<StandinEnemy*> all;
    // Gathered into a list first, so that Die runs on a finished set of pointers.
    world().find_components(all);
    for (StandinEnemy* e : all) e->Die();
}

void StandinEnemy::describe(Describe<StandinEnemy>& d) {
    d.op("Die", &StandinEnemy::Die).op("DieAll", &StandinEnemy::DieAll);
}

} // namespace outpost
