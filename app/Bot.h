#pragma once

#include <cstdint>

#include "app/BoardModel.h"
#include "app/BotGoals.h"
#include "app/ChainSearch.h"
#include "platform/Random.h"

class GameStat;
class MapController;

// Picks the bot's next chain: the candidate that does most for what the level still asks for,
// each candidate's value shaken by a seeded amount of noise so that games differ. The noise comes
// from the bot's own generator, never from the game's, so the board's draws stay those of its seed.
class Bot {
public:
    // Each value is scaled by a factor drawn from 1 - kNoise / 2 to 1 + kNoise / 2.
    static constexpr double kNoise = 0.2;

    explicit Bot(std::uint64_t seed, double noise = kNoise);

    // An empty path when the board offers no chain.
    ChainPath ChooseChain(const MapController& board, const GameStat& stat);
    ChainPath ChooseChain(const BoardModel& board, const BotGoals& goals);

    static std::uint64_t SeedFor(std::uint64_t gameSeed);

private:
    Random random_;
    double noise_;
    ChainSearch search_;
};
