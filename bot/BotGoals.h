#pragma once

#include <algorithm>
#include <array>

#include "level/MonsterType.h"

class GameStat;

// What the level still asks for, as the bot weighs it: the objectives and what has been
// collected of each resource (by resource id), and the score needed for three stars.
struct BotGoals {
    std::array<int, kResourceCount> objective{};
    std::array<int, kResourceCount> collected{};
    int threeStarScore = 0;

    static BotGoals FromStat(const GameStat& stat);

    int remaining(int id) const {
        const auto i = static_cast<std::size_t>(id);
        return std::max(0, objective[i] - collected[i]);
    }
    bool asksFor(int id) const { return objective[static_cast<std::size_t>(id)] > 0; }
};
