#pragma once

namespace outpost {
class AI;
class SceneObject;
} // namespace outpost

namespace outpost::bot {

// The soldier agents as the player tells them apart: by their side's colour and whether
// they still stand.

// The agent an object is (its root carries the AI), or nullptr.
const AI* agent_of(const SceneObject& o);
bool agent_down(const AI& a);
// An agent of another side than the player's, still standing.
bool hostile_agent(const AI& a);
// A friend who would follow on the use action and does not follow yet.
bool recruitable_agent(const AI& a);

} // namespace outpost::bot
