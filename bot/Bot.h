#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardModel.h"
#include "bot/BotGoals.h"
#include "bot/BotSkill.h"
#include "bot/ChainSearch.h"
#include "platform/Random.h"

class GameStat;
class MapController;

// Picks the bot's next chain: the candidate that does most for what the level still asks for,
// each candidate's value shaken by a seeded amount of noise so that games differ. A skill below
// expert plays some turns with a random legal chain and looks only at chains up to its cap. The
// noise and those choices come from the bot's own generator, never from the game's, so the
// board's draws stay those of its seed.
class Bot {
public:
    // Each value is scaled by a factor drawn from 1 - kNoise / 2 to 1 + kNoise / 2.
    static constexpr double kNoise = 0.2;

    explicit Bot(std::uint64_t seed, BotSkill skill = {}, double noise = kNoise);

    // An empty path when the board offers no chain.
    ChainPath ChooseChain(const MapController& board, const GameStat& stat);
    ChainPath ChooseChain(const BoardModel& board, const BotGoals& goals);

    static std::uint64_t SeedFor(std::uint64_t gameSeed);
    // The candidate chains it has looked at so far: the work its decisions took.
    std::uint64_t candidatesSeen() const { return candidatesSeen_; }

private:
    ChainPath BestChain(const BoardModel& board, const BotGoals& goals, const ChainSearch::Chains& candidates);
    ChainPath RandomChain(const ChainSearch::Chains& candidates);

    Random random_;
    BotSkill skill_;
    double noise_;
    ChainSearch search_;
    std::uint64_t candidatesSeen_ = 0;
};
