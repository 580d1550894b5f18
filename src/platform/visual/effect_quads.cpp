#include "platform/visual/effect_quads.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"

namespace outpost {

namespace {

// How long each piece is seen, in seconds of game time.
constexpr float kFlashLife = 0.06f;
constexpr float kTracerLength = 3;    // metres
constexpr float kTracerLeast = 0.05f; // a shot at something near is seen for a moment all the same
constexpr float kDustLife = 0.7f;
constexpr float kSparkLife = 0.25f;
constexpr float kMistLife = 0.4f;
constexpr float kBlastFlashLife = 0.25f;
constexpr float kFireballLife = 0.6f;
constexpr float kSmokeLife = 3.0f;
constexpr float kHurtLife = 0.6f;
constexpr float kLongest = kSmokeLife;
constexpr float kScorchLife = 45.0f, kScorchFade = 15.0f; // fading over its last seconds
constexpr float kScorchSize = 3.2f;                       // metres across

// Where a blast's smoke rises, round its centre: fixed, so that the same fight looks the same.
constexpr glm::vec3 kSmoke[] = {{0, 0.3f, 0},        {0.9f, 0.6f, 0.3f},   {-0.7f, 0.5f, 0.6f},
                                {0.2f, 0.8f, -0.9f}, {-0.5f, 1.2f, -0.3f}, {0.4f, 1.5f, 0.5f}};

glm::vec4 faded(glm::vec3 rgb, float alpha) {
    return {rgb, std::clamp(alpha, 0.0f, 1.0f)};
}

} // namespace

void EffectQuads::quad(Sink q, glm::vec3 at, glm::vec3 r, glm::vec3 u, glm::vec4 color,
                       EffectShape shape) {
    if (q.n + 6 > q.room) return;
    const glm::vec2 corner[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2& k : corner)
        q.v[q.n++] = {at + r * k.x + u * k.y, k, color, static_cast<float>(shape)};
}

void EffectQuads::facing(Sink q, glm::vec3 at, float size, float turn, glm::vec4 color,
                         EffectShape shape) {
    if (!(size > 0)) return;
    // Drawn a little towards the eye, so that the ground or the wall it stands on does not
    // cut it in two.
    glm::vec3 to_eye = eye_.position - at;
    float dist = glm::length(to_eye);
    if (dist > 1e-4f) at += to_eye * (std::min(size * 0.5f, dist * 0.25f) / dist);
    float c = std::cos(turn), s = std::sin(turn);
    glm::vec3 r = (c * eye_.right + s * eye_.up) * (size * 0.5f);
    glm::vec3 u = (c * eye_.up - s * eye_.right) * (size * 0.5f);
    quad(q, at, r, u, color, shape);
}

void EffectQuads::streak(glm::vec3 tail, glm::vec3 head, float width, glm::vec4 color) {
    if (added_count_ + 6 > added_.size()) return;
    glm::vec3 along = head - tail;
    glm::vec3 side = glm::cross(along, head - eye_.position);
    float len = glm::length(side);
    // seen end on, a streak is a point: turn it across the view
    side = len > 1e-6f ? side / len : eye_.right;
    side *= width * 0.5f;
    const glm::vec3 p[6] = {tail - side, tail + side, head + side,
                            tail - side, head + side, head - side};
    const glm::vec2 uv[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 6; ++i)
        added_[added_count_++] = {p[i], uv[i], color, static_cast<float>(EffectShape::Streak)};
}

void EffectQuads::shot(const Trace& t, float age, MuzzleFinder* muzzles, uint64_t n) {
    Muzzle muzzle{t.from};
    const SceneObject* gun = t.gun.get();
    bool in_hand = gun && muzzles && muzzles->muzzle(*gun, muzzle);
    glm::vec3 from = muzzle.at;
    float turn = static_cast<float>(n % 64) * 2.39996f;
    if (age < kFlashLife) {
        float k = age / kFlashLife;
        // a gun in hand is close to the eye: its flash is smaller for the same look
        float size = (in_hand ? 0.24f : 0.55f) * (1.0f - 0.3f * k);
        bool held = in_hand && muzzle.first_person;
        Sink over = held ? Sink{held_blended_.data(), held_blended_.size(), held_blended_count_}
                         : blended_sink();
        Sink light =
            held ? Sink{held_added_.data(), held_added_.size(), held_added_count_} : added_sink();
        // laid over the scene as well as added to it: on snow, light added is not seen
        facing(over, from, size * 0.8f, turn, faded({1.0f, 0.55f, 0.12f}, 0.85f * (1.0f - k)),
               EffectShape::Flash);
        facing(light, from, size, turn, faded({1.0f, 0.78f, 0.35f}, 1.0f - k), EffectShape::Flash);
        facing(light, from, size * 0.45f, turn, faded({1.0f, 1.0f, 0.8f}, 1.0f - k),
               EffectShape::Puff);
    }
    glm::vec3 path = t.to - from;
    float dist = glm::length(path);
    if (dist < 1e-3f || !(t.speed > 0)) return;
    if (age >= std::max(dist / t.speed, kTracerLeast)) return;
    if (reduced() && n % 2 == 1) return;
    glm::vec3 dir = path / dist;
    float tail = std::min(t.speed * age, std::max(0.0f, dist - kTracerLength));
    float head = std::min(dist, tail + kTracerLength);
    streak(from + dir * tail, from + dir * head, 0.03f, faded({1.0f, 0.86f, 0.55f}, 0.9f));
}

void EffectQuads::hit(const Trace& t, float age, uint64_t n) {
    float turn = static_cast<float>(n % 64) * 2.39996f;
    glm::vec3 normal = glm::length(t.to) > 1e-4f ? glm::normalize(t.to) : glm::vec3(0, 1, 0);
    if (t.kind == TraceKind::Spark) {
        if (age < kSparkLife) {
            float k = age / kSparkLife;
            facing(added_sink(), t.from + normal * 0.05f, 0.4f * (1.0f - 0.5f * k), turn,
                   faded({1.0f, 0.12f, 0.08f}, 1.0f - k), EffectShape::Flash);
        }
        if (age < kMistLife && !reduced()) {
            float k = age / kMistLife;
            facing(blended_sink(), t.from + normal * (0.05f + 0.15f * k), 0.18f + 0.4f * k, turn,
                   faded({0.6f, 0.04f, 0.03f}, 0.7f * (1.0f - k)), EffectShape::Puff);
        }
        return;
    }
    if (age < kFlashLife)
        facing(added_sink(), t.from + normal * 0.03f, 0.16f, turn,
               faded({1.0f, 0.85f, 0.5f}, 1.0f - age / kFlashLife), EffectShape::Flash);
    if (age < kDustLife) {
        float k = age / kDustLife;
        float a = 0.85f * (1.0f - k) * (1.0f - k);
        glm::vec3 at = t.from + normal * (0.1f + 0.3f * k) + glm::vec3(0, 0.2f * k, 0);
        glm::vec3 dust{0.52f, 0.47f, 0.4f};
        facing(blended_sink(), at, 0.35f + 1.1f * k, turn, faded(dust, a), EffectShape::Puff);
        if (reduced()) return;
        glm::vec3 side = glm::normalize(glm::cross(normal, eye_.up) + eye_.right * 0.01f);
        facing(blended_sink(), at + side * (0.12f + 0.2f * k), 0.25f + 0.8f * k, turn + 1.3f,
               faded(dust * 1.15f, a * 0.8f), EffectShape::Puff);
    }
}

void EffectQuads::blast(const Trace& t, float age) {
    if (age < kSmokeLife) {
        float k = age / kSmokeLife;
        float a = 0.7f * (1.0f - k);
        for (size_t i = 0; i < std::size(kSmoke); i += reduced() ? 2 : 1) {
            glm::vec3 at = t.from + kSmoke[i] * (1.0f + k) + glm::vec3(0, 1.8f * k, 0);
            float grey = 0.22f + 0.04f * static_cast<float>(i % 3);
            facing(blended_sink(), at, 1.2f + 3.2f * k, static_cast<float>(i) * 1.1f,
                   faded(glm::vec3(grey), a), EffectShape::Puff);
        }
    }
    if (age < kFireballLife) {
        float k = age / kFireballLife;
        float size = 1.6f + 2.0f * k;
        facing(added_sink(), t.from + glm::vec3(0, size * 0.45f, 0), size, 0,
               faded({1.0f, 0.45f, 0.1f}, 0.95f * (1.0f - k)), EffectShape::Puff);
    }
    if (age < kBlastFlashLife) {
        float k = age / kBlastFlashLife;
        // standing on the ground rather than half in it
        float size = 5.0f * (0.6f + 0.4f * k);
        facing(added_sink(), t.from + glm::vec3(0, size * 0.4f, 0), size, 0.4f,
               faded({1.0f, 0.8f, 0.4f}, 1.0f - k), EffectShape::Flash);
    }
}

void EffectQuads::remember_scorches(const CombatTraces& traces) {
    uint64_t written = traces.written();
    // a new scene's ring starts again, and its scorches with it
    if (written < traces_seen_) scorch_count_ = scorch_next_ = traces_seen_ = 0;
    uint64_t first =
        std::max(traces_seen_, written - std::min<uint64_t>(written, CombatTraces::kCapacity));
    for (uint64_t n = first; n < written; ++n) {
        const Trace& t = traces.ring()[n % CombatTraces::kCapacity];
        // a blast in the air leaves nothing; one on a surface scorches it
        if (t.kind != TraceKind::Blast || glm::length(t.to) < 0.5f) continue;
        scorches_[scorch_next_] = {t.from, glm::normalize(t.to), t.time};
        scorch_next_ = (scorch_next_ + 1) % kMaxScorches;
        scorch_count_ = std::min(scorch_count_ + 1, kMaxScorches);
    }
    traces_seen_ = written;
}

void EffectQuads::scorches(float now) {
    for (size_t i = 0; i < scorch_count_; ++i) {
        const Scorch& s = scorches_[i];
        float age = now - s.time;
        if (age < 0 || age >= kScorchLife) continue;
        glm::vec3 n = s.normal;
        glm::vec3 side = std::abs(n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        // each its own way round, and a little off the surface, which would cut it
        float turn = static_cast<float>(i) * 2.39996f, c = std::cos(turn), sn = std::sin(turn);
        glm::vec3 a = glm::normalize(glm::cross(n, side)), b = glm::cross(n, a);
        glm::vec3 r = (c * a + sn * b) * (kScorchSize * 0.5f);
        glm::vec3 u = (c * b - sn * a) * (kScorchSize * 0.5f);
        float fade = std::min(1.0f, (kScorchLife - age) / kScorchFade);
        quad(blended_sink(), s.at + n * 0.03f, r, u, faded({0.05f, 0.04f, 0.035f}, 0.8f * fade),
             EffectShape::Scorch);
    }
}

void EffectQuads::build(const CombatTraces& traces, float now, const EffectEye& eye,
                        MuzzleFinder* muzzles) {
    eye_ = eye;
    blended_count_ = added_count_ = held_blended_count_ = held_added_count_ = 0;
    remember_scorches(traces);
    // first, so that what rises from a blast is drawn over the mark it leaves
    scorches(now);
    const CombatTraces::Ring& ring = traces.ring();
    uint64_t written = traces.written();
    uint64_t kept = std::min<uint64_t>(written, CombatTraces::kCapacity);
    // newest first: when the quads run out, it is the oldest that are left out
    for (uint64_t i = 0; i < kept; ++i) {
        uint64_t n = written - 1 - i;
        const Trace& t = ring[n % CombatTraces::kCapacity];
        float age = now - t.time;
        // a trace from ahead of the clock is of a run whose clock started again
        if (age < 0 || age >= kLongest) continue;
        switch (t.kind) {
        case TraceKind::Shot:
            shot(t, age, muzzles, n);
            break;
        case TraceKind::Dust:
        case TraceKind::Spark:
            hit(t, age, n);
            break;
        case TraceKind::Blast:
            blast(t, age);
            break;
        }
    }
    float hurt_age = now - traces.hurtTime();
    hurt_ = 0;
    if (hurt_age >= 0 && hurt_age < kHurtLife)
        hurt_ = std::clamp(0.45f + traces.hurtAmount() / 30.0f, 0.0f, 1.0f) *
                (1.0f - hurt_age / kHurtLife);
}

} // namespace outpost
