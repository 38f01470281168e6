#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "level/MonsterType.h"
#include "platform/CurrentInstance.h"
#include "platform/Script.h"

// The running statistics of one level: the limit and what is left of it, the objectives, what
// has been collected of each resource (the score among them) and the star thresholds.
class GameStat : public Script {
public:
    static constexpr int kFramesPerSecond = 60;
    // The longest limit a level may list, in moves or seconds.
    static constexpr int MAX_LIMIT_COUNT = 9999;

    std::array<int, kResourceCount> VictimCount{};
    std::vector<int> ObjectiveCount = std::vector<int>(kResourceCount, 0);
    int LimitType = 0;
    int LimitCount = 0;
    int TimeLimitCounter = 0;
    // Collected pieces still flying to the objective panel: their credit is yet to come.
    int PendingCollects = 0;
    std::array<int, 3> StarTarget{};
    static inline CurrentInstance<GameStat> Instance;

    void onEnable() override;
    void onDestroy() override;

    void SetLimit(const std::vector<int>& data);
    void SetObjective(const std::vector<int>& data);
    // Spends one unit of the limit; true when the shown count changed.
    bool ReduceLimit(bool wholeSec);
    bool IsCompleted() const;
    void AddResource(int id, std::int64_t num);
    bool DoNeedResource(int id) const;
    int GetLimitType() const;
    int GetLimitCount() const;
    int GetResource(int id) const;
    int GetObjectiveResource(int id) const;
    int GetStarReq(int rank) const;
    // The stars a score earns, 0 to 3: the one rule for play, the HUD, the results and the bot.
    int StarRank(int score) const;

private:
    void spendOne();
};
