/*
 * Picks a chain by scoring the candidates against the goals and keeping the highest shaken score.
 * The live-board overload takes the snapshot and the goals, then hands over to the other one.
 */
#include "app/Bot.h"

#include "app/ChainScorer.h"

Bot::Bot(std::uint64_t seed, double noise) : random_(SeedFor(seed)), noise_(noise) {}

// A stream of its own: the same seed given to the game's generator must not replay its draws.
std::uint64_t Bot::SeedFor(std::uint64_t gameSeed) { return gameSeed * 0x9E3779B97F4A7C15ULL + 0xB07B07B07ULL; }

ChainPath Bot::ChooseChain(const MapController& board, const GameStat& stat) {
    return ChooseChain(BoardModel::FromBoard(board), BotGoals::FromStat(stat));
}

ChainPath Bot::ChooseChain(const BoardModel& board, const BotGoals& goals) {
    const std::span<const ChainPath> candidates = search_.FindReusing(board);
    const ChainScorer scorer(goals);
    const ChainPath* best = nullptr;
    double bestValue = 0.0;
    for (const ChainPath& chain : candidates) {
        // One draw per candidate, so the number of chains found decides how far the generator
        // moves on.
        const double shake = 1.0 + noise_ * (random_.rangeFloat(0.0f, 1.0f) - 0.5);
        const double value = scorer.Value(board, chain) * shake;
        // The null test lets a first candidate worth 0 win; on a tie the earlier one stays.
        if (best == nullptr || value > bestValue) {
            best = &chain;
            bestValue = value;
        }
    }
    return best ? *best : ChainPath{};
}
