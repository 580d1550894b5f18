#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace outpost {

class SceneObject;
class World;
struct CastHit;

// What the kits' weapons leave for the view to show (see CombatTraces); none of it is read
// back by play. The shot flies from `from` to `end` at `speed` metres a second as seen;
// `hit` (none for a shot that met nothing) puffs dust, or sparks red on a body. `gun`, when
// given, is the gun model whose muzzle flashes. Returns the shot's number, for `end_shot`.
uint64_t trace_shot(World& world, glm::vec3 from, glm::vec3 end, const CastHit* hit,
                    SceneObject* gun = nullptr, float speed = 400);
// A bullet that flies on its own ends its shot where it struck.
void end_shot(World& world, uint64_t shot, const CastHit& hit);
// A blast at `at`, on a surface of that normal (zero: in the air), where it leaves a scorch.
void trace_blast(World& world, glm::vec3 at, glm::vec3 surface);

} // namespace outpost
