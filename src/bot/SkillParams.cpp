#include "bot/SkillParams.h"

namespace outpost::bot {

namespace {
// Figures of people on a phone's screen: a quarter to half a second to react to someone
// new, a first aim that lands a few degrees off and takes a few hundred milliseconds to
// settle, a thumb that trails a runner, the trigger held for a burst, a reload only when
// the magazine is nearly dry (a novice, only when it is), and a moment's thought before
// running for cover.
constexpr SkillParams kNovice{.reaction = 0.55f,
                              .aim_error = 8.0f,
                              .aim_settle = 0.5f,
                              .aim_wobble = 1.1f,
                              .tracking_lag = 0.2f,
                              .burst = 6,
                              .burst_pause = 0.5f,
                              .reload_hunting = 0.0f,
                              .reload_idle = 0.0f,
                              .cover_delay = 1.2f};
constexpr SkillParams kAverage{.reaction = 0.35f,
                               .aim_error = 5.0f,
                               .aim_settle = 0.35f,
                               .aim_wobble = 0.6f,
                               .tracking_lag = 0.1f,
                               .burst = 4,
                               .burst_pause = 0.35f,
                               .reload_hunting = 0.25f,
                               .reload_idle = 0.5f,
                               .cover_delay = 0.6f};
constexpr SkillParams kExpert{};
} // namespace

const SkillParams& skill_params(BotSkill s) {
    switch (s) {
    case BotSkill::novice:
        return kNovice;
    case BotSkill::average:
        return kAverage;
    case BotSkill::expert:
        return kExpert;
    }
    return kExpert;
}

} // namespace outpost::bot
