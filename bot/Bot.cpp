/*
 * Chooses a chain in two stages: the search lists the candidates, then either a random short one
 * is drawn or the one with the highest shaken value wins. The list lives in the search's own
 * storage, which the next search overwrites, so each decision finishes with it and returns a path
 * of its own.
 */
#include "bot/Bot.h"

#include "board/MapController.h"
#include "bot/ChainScorer.h"

namespace {

ChainSearch::Limits SearchLimits(const BotSkill& skill) {
    ChainSearch::Limits limits;
    // Zero or less keeps the search's default length instead of allowing no chain at all.
    if (skill.maxLength > 0) limits.maxLength = skill.maxLength;
    return limits;
}

}  // namespace

Bot::Bot(std::uint64_t seed, BotSkill skill, double noise)
    : random_(SeedFor(seed)), skill_(std::move(skill)), noise_(noise), search_(SearchLimits(skill_)) {}

// A stream of its own: the same seed given to the game's generator must not replay its draws.
std::uint64_t Bot::SeedFor(std::uint64_t gameSeed) { return gameSeed * 0x9E3779B97F4A7C15ULL + 0xB07B07B07ULL; }

ChainPath Bot::ChooseChain(const MapController& board, const GameStat& stat) {
    return ChooseChain(board.Model(), BotGoals::FromStat(stat));
}

ChainPath Bot::ChooseChain(const BoardModel& board, const BotGoals& goals) {
    const ChainSearch::Chains& candidates = search_.FindReusing(board);
    candidatesSeen_ += candidates.size();
    if (candidates.empty()) return {};
    // The expert draws nothing here, so its games stay what they have always been.
    if (skill_.randomShare > 0.0 && random_.rangeFloat(0.0f, 1.0f) < skill_.randomShare) {
        ChainPath chain = RandomChain(candidates);
        // Empty when no candidate is short enough; the turn then goes to the best chain.
        if (!chain.empty()) return chain;
    }
    return BestChain(board, goals, candidates);
}

ChainPath Bot::BestChain(const BoardModel& board, const BotGoals& goals, const ChainSearch::Chains& candidates) {
    const ChainScorer scorer(goals);
    const ChainScorer::BoardFacts facts(board);
    std::size_t best = candidates.size();
    double bestValue = 0.0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // With noise 0.2, a draw of 0.75 gives 1 + 0.2 * 0.25 = 1.05. Each candidate takes one
        // draw even at zero noise.
        const double shake = 1.0 + noise_ * (random_.rangeFloat(0.0f, 1.0f) - 0.5);
        const double value = scorer.Value(board, facts, candidates.cells(i), candidates.set(i)) * shake;
        // An index equal to the size means none chosen yet, so the first candidate is taken even
        // at value 0; a tie keeps the earlier one.
        if (best == candidates.size() || value > bestValue) {
            best = i;
            bestValue = value;
        }
    }
    return best < candidates.size() ? candidates.path(best) : ChainPath{};
}

ChainPath Bot::RandomChain(const ChainSearch::Chains& candidates) {
    auto isShort = [&](std::size_t i) {
        return static_cast<int>(candidates.cells(i).size()) <= skill_.randomMaxLength;
    };
    int shortOnes = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) shortOnes += isShort(i);
    if (shortOnes == 0) return {};
    int pick = random_.range(0, shortOnes);
    // The pick counts down over short candidates alone: a pick of 2 passes two of them and returns
    // the third.
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (isShort(i) && pick-- == 0) return candidates.path(i);
    return {};
}
