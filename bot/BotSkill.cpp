/*
 * Maps an exact, case-sensitive name to its preset; any other name gives no value.
 */
#include "bot/BotSkill.h"

std::optional<BotSkill> BotSkill::Named(std::string_view name) {
    if (name == "expert") return BotSkill{};
    if (name == "good") return BotSkill{"good", 0.2, 5, 8};
    if (name == "casual") return BotSkill{"casual", 0.4, 5, 6};
    return std::nullopt;
}
