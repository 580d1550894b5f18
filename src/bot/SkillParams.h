#pragma once
#include "bot/Skill.h"

namespace outpost::bot {

// How a person of one skill plays, in the measures a level designer can weigh. Zeros (and
// the expert's reload marks) are the flawless player: it turns at once, aims true, fires
// only while its sights are on, and reloads and hides the moment it should.
struct SkillParams {
    float reaction = 0;          // seconds from a new foe coming into view to turning to it
    float aim_error = 0;         // degrees the first aim at a foe lands off it
    float aim_settle = 0;        // seconds for that error to fall to about a third
    float aim_wobble = 0;        // degrees the aim keeps wandering once settled
    float tracking_lag = 0;      // seconds the aim trails a moving foe by
    int burst = 0;               // rounds held down once it fires, on target or not; 0: taps
    float burst_pause = 0;       // seconds between two bursts
    float reload_hunting = 0.5f; // share of the magazine under which it reloads on the move
    float reload_idle = 1.0f;    // ... and with no foe about
    float cover_delay = 0;       // seconds from rounds running low to making for cover
};

const SkillParams& skill_params(BotSkill s);

} // namespace outpost::bot
