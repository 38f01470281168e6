/*
 * Copies the level's objective and collected amount per resource id, so later changes to the stat
 * do not reach the goals.
 */
#include "bot/BotGoals.h"

#include "level/GameStat.h"

BotGoals BotGoals::FromStat(const GameStat& stat) {
    BotGoals goals;
    for (int id = 0; id < kResourceCount; ++id) {
        goals.objective[static_cast<std::size_t>(id)] = stat.GetObjectiveResource(id);
        goals.collected[static_cast<std::size_t>(id)] = stat.GetResource(id);
    }
    goals.threeStarScore = stat.GetStarReq(3);
    return goals;
}
