#pragma once
#include <DetourCrowd.h>

namespace outpost {

// The crowd as the game runs it, in Detour's terms. The benchmarks' bare crowd is set up
// through here too, so both run the same crowd.
bool init_crowd(dtCrowd& crowd, dtNavMesh& mesh, int max_agents, float max_agent_radius);

// Parameters of one agent; out-of-range values are brought into range.
dtCrowdAgentParams crowd_agent_params(float radius, float height, float speed, float acceleration);

} // namespace outpost
