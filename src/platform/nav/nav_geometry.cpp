/*
 * Flattens the world's active colliders into one triangle list with a ground or obstacle mark per
 * triangle; NavMesh::build refuses the result when has_ground finds no ground.
 */
#include "platform/nav/nav_geometry.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/physics/collider.h"

namespace outpost {

bool NavGeometry::has_ground() const {
    return std::find(walkable.begin(), walkable.end(), 1) != walkable.end();
}

void gather_nav_geometry(const World& world, NavGeometry& out) {
    out = NavGeometry{};
    for (const auto& o : world.objects()) {
        if (o->is_removed() || !o->active_in_hierarchy()) continue;
        for (const auto& comp : o->components()) {
            auto* c = dynamic_cast<const Collider*>(comp.get());
            if (!c || !c->enabled() || c->is_removed() || c->trigger) continue;
            NavRole role = c->nav_role();
            if (role == NavRole::None) continue;
            c->append_triangles(out.verts, out.tris);
            // resize fills only the new entries, so earlier colliders keep their marks: going from
            // 12 to 14 triangles marks just entries 12 and 13.
            out.walkable.resize(out.tris.size() / 3, role == NavRole::Walkable ? 1 : 0);
        }
    }
}

} // namespace outpost
