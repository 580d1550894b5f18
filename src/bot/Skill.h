#pragma once
#include <optional>
#include <string_view>

#include "platform/input/input_state.h"

namespace outpost::bot {

// How well the bot plays. Expert is the flawless player it has always been; the others play
// with a person's reaction time, aim and habits.
enum class BotSkill { novice, average, expert };

inline std::string_view skill_name(BotSkill s) {
    switch (s) {
    case BotSkill::novice:
        return "novice";
    case BotSkill::average:
        return "average";
    case BotSkill::expert:
        return "expert";
    }
    return "expert";
}

inline std::optional<BotSkill> parse_skill(std::string_view s) {
    for (BotSkill k : {BotSkill::novice, BotSkill::average, BotSkill::expert})
        if (skill_name(k) == s) return k;
    return std::nullopt;
}

// The aim assist the bot plays with, as a person on a touch screen would: off, low or high.
inline std::string_view assist_name(AimAssist a) {
    switch (a) {
    case AimAssist::Off:
        return "off";
    case AimAssist::Low:
        return "low";
    case AimAssist::High:
        return "high";
    }
    return "off";
}

inline std::optional<AimAssist> parse_assist(std::string_view s) {
    for (AimAssist a : {AimAssist::Off, AimAssist::Low, AimAssist::High})
        if (assist_name(a) == s) return a;
    return std::nullopt;
}

} // namespace outpost::bot
