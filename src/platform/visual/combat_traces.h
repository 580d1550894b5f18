#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace outpost {

class SceneObject;

enum class TraceKind : uint8_t {
    Shot,  // from a muzzle to where the shot ended
    Dust,  // a shot met ground or cover
    Spark, // a shot met a body
    Blast, // a grenade went off
};

// One thing a fight left to be seen, in game time.
struct Trace {
    TraceKind kind = TraceKind::Shot;
    float time = 0;
    glm::vec3 from{0.0f}; // a shot's muzzle; where anything else happened
    glm::vec3 to{0.0f};   // a shot's end; the surface's normal for a hit or a blast (zero: air)
    float speed = 400;    // metres a second a shot is seen to fly
    // A shot's gun, whose model's muzzle flashes while it lives (the player's gun moves with
    // the view); none: the flash stays at `from`.
    Ref<SceneObject> gun;
};

// The shots, hits and blasts of the last moments, kept in a fixed ring that the oldest leave
// as new ones come, and when the player was last hurt (and from where) and last killed a
// foe: written where shots are resolved, read by whatever draws or shows them. Nothing in
// play reads it back.
class CombatTraces : public Service {
public:
    static constexpr size_t kCapacity = 128;
    using Ring = std::array<Trace, kCapacity>;

    static CombatTraces* of(World& w) { return w.service<CombatTraces>(); }

    void add(const Trace& t);
    // A shot's end moved to where its bullet struck, while the ring still holds it.
    void end_shot(uint64_t shot, glm::vec3 at);
    // `from`: where the hit came from, when known.
    void hurt(float time, float amount, const glm::vec3* from = nullptr);
    void player_kill(float time);

    // Every slot, written or not: `written()` tells how many ever were.
    const Ring& ring() const { return ring_; }
    uint64_t written() const { return written_; }
    float hurtTime() const { return hurt_time_; }
    float hurtAmount() const { return hurt_amount_; }
    uint32_t hurts() const { return hurts_; } // how often the player was hurt in this scene
    bool hurtFromKnown() const { return hurt_from_known_; }
    glm::vec3 hurtFrom() const { return hurt_from_; }
    uint32_t playerKills() const { return kills_; }
    float killTime() const { return kill_time_; }

    // A new scene's clock starts again: what is left of the last one is not shown in it.
    void scene_loaded(World&, const SceneData&) override;

private:
    Ring ring_{};
    uint64_t written_ = 0;
    float hurt_time_ = -1e9f;
    float hurt_amount_ = 0;
    uint32_t hurts_ = 0;
    bool hurt_from_known_ = false;
    glm::vec3 hurt_from_{0.0f};
    uint32_t kills_ = 0;
    float kill_time_ = -1e9f;
};

} // namespace outpost
