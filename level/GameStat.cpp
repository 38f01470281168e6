#include "level/GameStat.h"

#include <algorithm>
#include <limits>

#include "level/LevelSettings.h"

namespace {
// Allowances added to the listed limit; SetLimit spends one unit of it straight away.
constexpr int kExtraMoves = 6;
constexpr int kExtraSeconds = 15;
}  // namespace

void GameStat::onEnable() {
    Instance = this;
    VictimCount.fill(0);
    ObjectiveCount.assign(kResourceCount, 0);
    StarTarget.fill(0);
    TimeLimitCounter = 0;
    PendingCollects = 0;
}

void GameStat::onDestroy() { Instance.clear(this); }

void GameStat::SetLimit(const std::vector<int>& data) {
    const LevelSettings settings(data);
    LimitType = settings.limitType();
    // The settings loader brings damaged limits into range; this only keeps the sum from wrapping.
    auto withAllowance = [&](int extra) {
        const std::int64_t sum = static_cast<std::int64_t>(settings.limitCount()) + extra;
        return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
    };
    if (LimitType == TimeLimit) LimitCount = withAllowance(kExtraSeconds);
    else if (LimitType == MoveLimit) LimitCount = withAllowance(kExtraMoves);
    for (int rank = 1; rank <= 3; ++rank) StarTarget[static_cast<std::size_t>(rank - 1)] = settings.starScore(rank);
    ReduceLimit(false);
}

void GameStat::SetObjective(const std::vector<int>& data) { ObjectiveCount = data; }

bool GameStat::ReduceLimit(bool wholeSec) {
    if (LimitType == TimeLimit) {
        if (wholeSec) {
            spendOne();
            return true;
        }
        if (++TimeLimitCounter < kFramesPerSecond) return false;
        TimeLimitCounter = 0;
        spendOne();
        return true;
    }
    if (LimitType == MoveLimit) {
        spendOne();
        return true;
    }
    return false;
}

bool GameStat::IsCompleted() const {
    bool completed = true;
    for (int id = 0; id < kResourceCount; ++id) completed = (VictimCount[id] >= ObjectiveCount[id]) && completed;
    return completed;
}

// Saturates: the points of a long cascade may pass what an int holds, the score never wraps.
void GameStat::AddResource(int id, std::int64_t num) {
    const std::int64_t sum = static_cast<std::int64_t>(VictimCount[id]) + num;
    VictimCount[id] = static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Below 0 the count may go (the play controller ends the level at 0), past the bottom never.
void GameStat::spendOne() {
    if (LimitCount > std::numeric_limits<int>::min()) --LimitCount;
}
bool GameStat::DoNeedResource(int id) const { return ObjectiveCount[id] > 0; }
int GameStat::GetLimitType() const { return LimitType; }
int GameStat::GetLimitCount() const { return LimitCount; }
int GameStat::GetResource(int id) const { return VictimCount[id]; }
int GameStat::GetObjectiveResource(int id) const { return ObjectiveCount[id]; }
int GameStat::GetStarReq(int rank) const { return StarTarget[rank - 1]; }

int GameStat::StarRank(int score) const {
    for (int rank = 3; rank >= 1; --rank)
        if (score >= GetStarReq(rank)) return rank;
    return 0;
}
