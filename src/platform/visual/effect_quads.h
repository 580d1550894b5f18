#pragma once
#include <array>
#include <cstddef>
#include <span>

#include <glm/glm.hpp>

#include "platform/visual/combat_traces.h"

namespace outpost {

// How a quad's pixels fall off from its middle: a flash with rays, a soft round puff, a
// streak bright at its head.
enum class EffectShape : int { Flash = 0, Puff = 1, Streak = 2 };

// How much of a fight's traces is drawn: reduced leaves out every other tracer, the second
// puff of dust and the red mist of a hit, and every other puff of a blast's smoke.
enum class EffectDetail : int { Full, Reduced };

struct EffectVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f}; // -1..1 across the quad
    glm::vec4 color{0.0f};
    float shape = 0;
};

// Where the view is, for quads that face it.
struct EffectEye {
    glm::vec3 position{0.0f};
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
};

// Where a shot's gun has its muzzle now; false: the shot's own `from`.
class MuzzleFinder {
public:
    virtual ~MuzzleFinder() = default;
    virtual bool muzzle(const SceneObject& gun, glm::vec3& at) = 0;
};

// The camera-facing quads that show the traces of a fight at one moment of game time:
// muzzle flashes and tracers, dust and red sparks where shots struck, a blast's flash and
// smoke. Smoke and dust are blended over the scene, flashes added to it. All of it lives in
// fixed arrays: building a frame's quads asks the heap for nothing, and when they are full
// the rest of the frame's traces are left out.
class EffectQuads {
public:
    static constexpr size_t kMaxQuads = 1024;

    void build(const CombatTraces& traces, float now, const EffectEye& eye,
               MuzzleFinder* muzzles = nullptr);
    void set_detail(EffectDetail d) { detail_ = d; }
    EffectDetail detail() const { return detail_; }
    std::span<const EffectVertex> blended() const { return {blended_.data(), blended_count_}; }
    std::span<const EffectVertex> added() const { return {added_.data(), added_count_}; }
    // How strongly the screen's edges glow red for the player's last hurt, 0 to 1.
    float hurt() const { return hurt_; }

private:
    using Quads = std::array<EffectVertex, kMaxQuads * 6>;
    void facing(Quads& q, size_t& n, glm::vec3 at, float size, float turn, glm::vec4 color,
                EffectShape shape);
    void streak(glm::vec3 tail, glm::vec3 head, float width, glm::vec4 color);
    void shot(const Trace& t, float age, MuzzleFinder* muzzles, uint64_t n);
    void hit(const Trace& t, float age, uint64_t n);
    void blast(const Trace& t, float age);

    bool reduced() const { return detail_ == EffectDetail::Reduced; }

    EffectEye eye_;
    EffectDetail detail_ = EffectDetail::Full;
    Quads blended_{}, added_{};
    size_t blended_count_ = 0, added_count_ = 0;
    float hurt_ = 0;
};

} // namespace outpost
