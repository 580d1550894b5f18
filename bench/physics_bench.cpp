// An agent's sight cast through our physics layer against the same sweep straight on
// Bullet, in a scene of 200 colliders.
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include "frame_counter.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_body.h"
#include "platform/physics/physics_world.h"
#include "platform/world_setup.h"

namespace {

using namespace outpost;

// The first five layers are in kSight and the last two are not. Taken in turn by i % 7, they put
// 144 of the 200 objects on sight layers and 56 on layers the cast has to filter out.
constexpr int kLayers[] = {0, 10, 11, 13, 20, 5, 8};
const LayerMask kSight = LayerMask::of({0, 10, 11, 13, 20});
constexpr int kLines = 16;
// Comes to 0.14 m, and both benchmarks sweep the same sphere.
constexpr float kRadius = 0.35f * 0.4f; // the sight sphere toward the player's body

// 200 boxes, spheres and capsules scattered over 60 x 60 m on sight and other layers.
std::string scene_json() {
    // The fixed seed, here and in lines(), gives both benchmarks the same scene and the same
    // lines, so their times and hit counts can be compared.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-30, 30), s(0.3f, 1.5f);
    std::string j = R"({"objects": [)";
    for (int i = 0; i < 200; ++i) {
        int layer = kLayers[i % 7];
        std::string shape;
        // Three shapes against seven layers share no factor, so within 21 objects each shape meets
        // each layer once.
        switch (i % 3) {
        case 0:
            shape = R"({"type": "BoxCollider", "size": [)" + std::to_string(s(rng)) + ", 2, " +
                    std::to_string(s(rng)) + "]}";
            break;
        case 1:
            shape =
                R"({"type": "SphereCollider", "radius": )" + std::to_string(s(rng) * 0.5f) + "}";
            break;
        default:
            shape = R"({"type": "CapsuleCollider", "radius": 0.4, "height": 1.8})";
            break;
        }
        j += std::string(i ? "," : "") + R"({"name": "C", "layer": )" + std::to_string(layer) +
             R"(, "position": [)" + std::to_string(u(rng)) + ", 1, " + std::to_string(u(rng)) +
             R"(], "components": [)" + shape + "]}";
    }
    return j + "]}";
}

// Eye-to-target lines across the scene, about 20 m long.
struct Line {
    glm::vec3 from, dir;
    float length;
};
std::vector<Line> lines() {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-25, 25);
    std::vector<Line> out;
    for (int i = 0; i < kLines; ++i) {
        glm::vec3 a(u(rng), 1.4f, u(rng)), b(u(rng), 1.2f, u(rng));
        glm::vec3 d = b - a;
        // A line under 10 m is stretched to 20 m in its own direction: one of 4 m is multiplied by
        // 5. The end then lies beyond b, which is why the length is taken from d afterwards.
        if (glm::length(d) < 10) d *= 20 / glm::length(d);
        out.push_back({a, glm::normalize(d), glm::length(d)});
    }
    return out;
}

void BM_SightCast(benchmark::State& state) {
    auto world = make_world();
    world->load_scene_text(scene_json());
    PhysicsWorld& physics = *PhysicsWorld::of(*world);
    std::vector<Line> ls = lines();
    CastHits hits;
    // Reserved before the allocation counter starts, so that the first growth of the vector is not
    // counted against the casts.
    hits.reserve(16);
    size_t i = 0, total = 0;
    world->step(1.0 / 60); // a frame's sync first
    {
        bench::AllocsPerFrame allocs(state);
        for (auto _ : state) {
            const Line& l = ls[i++ % ls.size()];
            total += physics.sphere_cast_all(l.from, kRadius, l.dir, l.length, hits, {kSight});
        }
    }
    // The mean over all casts. It shows whether the two benchmarks did comparable work, which the
    // times alone do not.
    state.counters["hits_per_cast"] =
        static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SightCast);

// Only what the sweep itself needs: the hits kept in a fixed array, the layers filtered by
// Bullet's own group and mask.
struct BareAllHits : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* objects[32];
    btScalar fractions[32];
    int count = 0;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        // A fraction of 0 means the sphere touches the object where the sweep starts, and such a
        // hit is left out. Hits after the 32nd are dropped, which keeps the writes inside the
        // arrays.
        if (r.m_hitFraction > 0 && count < 32) {
            objects[count] = r.m_hitCollisionObject;
            fractions[count++] = r.m_hitFraction;
        }
        // Nothing here lowers this value from its initial 1, so Bullet goes on reporting farther
        // objects. Returning the hit's own fraction would cut the sweep short at the nearest one.
        return m_closestHitFraction;
    }
};

void BM_BareSphereSweep(benchmark::State& state) {
    auto world = make_world();
    world->load_scene_text(scene_json());
    PhysicsWorld& physics = *PhysicsWorld::of(*world);
    world->step(1.0 / 60);
    btCollisionWorld& bt = physics.bullet();
    for (int k = 0; k < bt.getNumCollisionObjects(); ++k) {
        btCollisionObject* o = bt.getCollisionObjectArray()[k];
        // Replaces each object's group with the bit of its layer, so that the callback's mask can
        // select by layer inside Bullet. Layer 13 becomes 8192, for example. This relies on each
        // object's user pointer being its Collider.
        o->getBroadphaseHandle()->m_collisionFilterGroup =
            1 << static_cast<Collider*>(o->getUserPointer())->object().layer();
    }
    std::vector<Line> ls = lines();
    btSphereShape sphere(kRadius);
    size_t i = 0, total = 0;
    {
        bench::AllocsPerFrame allocs(state);
        for (auto _ : state) {
            const Line& l = ls[i++ % ls.size()];
            btVector3 a(l.from.x, l.from.y, l.from.z);
            glm::vec3 e = l.from + l.dir * l.length;
            btTransform from(btQuaternion::getIdentity(), a),
                to(btQuaternion::getIdentity(), btVector3(e.x, e.y, e.z));
            // A new callback for each cast, so that count starts again at 0.
            BareAllHits cb;
            cb.m_collisionFilterMask = static_cast<int>(kSight.bits);
            bt.convexSweepTest(&sphere, from, to, cb);
            total += static_cast<size_t>(cb.count);
            benchmark::DoNotOptimize(cb.fractions);
        }
    }
    state.counters["hits_per_cast"] =
        static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BareSphereSweep);

} // namespace
