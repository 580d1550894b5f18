#pragma once
#include <string>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "support/world_fixture.h"

namespace outpost::testing {

// A world with the physics service, and short ways to its colliders.
class PhysicsTest : public WorldTest {
protected:
    PhysicsWorld& physics() { return *PhysicsWorld::of(world()); }
    SceneObject& obj(const std::string& name) {
        SceneObject* o = world().find_any(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    template <class T = Collider>
    T& col(const std::string& name) {
        T* c = obj(name).get_component<T>();
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
    // Names of the hit objects, nearest first.
    static std::string names(const CastHits& hits) {
        std::string s;
        for (const CastHit& h : hits)
            s += (s.empty() ? "" : " ") + (h.object ? h.object->name() : "?");
        return s;
    }
};

} // namespace outpost::testing
