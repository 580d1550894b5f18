#pragma once
#include <optional>
#include <string_view>

namespace outpost::bot {

// How well the bot plays. Expert is the flawless player it has always been; the others play
// with a person's reaction time, aim and habits.
enum class BotSkill { novice, average, expert };

inline std::string_view skill_name(BotSkill s) {
    switch (s) {
    case BotSkill::novice: return "novice";
    case BotSkill::average: return "average";
    case BotSkill::expert: return "expert";
    }
    return "expert";
}

inline std::optional<BotSkill> parse_skill(std::string_view s) {
    for (BotSkill k : {BotSkill::novice, BotSkill::average, BotSkill::expert})
        if (skill_name(k) == s) return k;
    return std::nullopt;
}

} // namespace outpost::bot
