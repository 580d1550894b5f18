/*
 * Registers the concrete collider shapes under their type names. The Collider base is abstract and
 * has no entry; a new shape needs its own line here.
 */
#include "platform/physics/physics_types.h"

#include "platform/engine/reflect/describe.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/sphere_collider.h"

namespace outpost {

void register_physics_types() {
    Registry& r = registry();
    r.add<BoxCollider>("BoxCollider");
    r.add<SphereCollider>("SphereCollider");
    r.add<CapsuleCollider>("CapsuleCollider");
    r.add<MeshCollider>("MeshCollider");
}

} // namespace outpost
