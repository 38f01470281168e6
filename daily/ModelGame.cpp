/*
 * Plays a level to its end with the bot choosing the chains, and adds up what the game took and
 * scored. Play sets up the board, then repeats one round: choose a chain, remove it, settle the
 * board, tally the events, test the goals. The counters start at zero only in the constructor, so
 * an object is good for one Play. BonusPoints works on a copy of the board and leaves the game's
 * own counters alone.
 */
#include "daily/ModelGame.h"

#include <algorithm>

#include "bot/Bot.h"
#include "bot/BotGoals.h"
#include "level/MonsterType.h"

namespace {

constexpr int kBonusStarsPerBatch = 3;
constexpr int kBonusStarPoints = 300;

}  // namespace

ModelGame::ModelGame(const LevelDefinition& level, const BotSkill& skill, std::uint64_t seed, int threeStarScore,
                     Pace pace, Bounds bounds)
    : level_(level),
      skill_(skill),
      seed_(seed),
      threeStarScore_(threeStarScore),
      pace_(pace),
      bounds_(bounds),
      random_(seed) {}

bool ModelGame::Completed() const {
    for (std::size_t id = 0; id < collected_.size(); ++id)
        if (collected_[id] < level_.objectives[id]) return false;
    return true;
}

// Score as the game adds it (every removal's points); a piece counts for the goal it was
// collected for, as when its flight lands on the panel.
void ModelGame::Tally(const BoardEvents& events) {
    for (const BoardEvent& event : events) {
        if (event.type == BoardEvent::Type::Scored) score_ += event.points;
        // A negative resource means the removed piece counts for no goal.
        if (event.type == BoardEvent::Type::Removed && event.resource >= 0)
            ++collected_[static_cast<std::size_t>(event.resource)];
    }
    // The score goal is compared as an int, so the 64-bit score is capped at a thousand million
    // before it is narrowed.
    collected_[SCORE] = static_cast<int>(std::min<std::int64_t>(score_, 1'000'000'000));
}

bool ModelGame::Settle(BoardModel& board, Random& random, BoardEvents& events) {
    do {
        board.Fall(events);
        board.Refill(random, events);
        if (!board.HasMove()) board.Reshuffle(random, events);
    } while (board.CollectEggsAtBottom(events));
    return board.HasMove();
}

ModelGame::Outcome ModelGame::Play() {
    BoardModel board;
    board.colourCount = level_.colourCount;
    for (std::size_t id = 0; id < board.needs.size(); ++id) board.needs[id] = level_.objectives[id] > 0;
    board.eggPool = level_.objectives[EGG];
    board.checkEggs = true;
    events_.clear();
    board.SetUp(level_.grid, random_, events_);
    Outcome outcome;
    // A dealt board without a chain is shuffled as play opens.
    if (!board.HasMove() && !board.Reshuffle(random_, events_)) return outcome;

    Bot bot(seed_, skill_);
    BotGoals goals;
    std::copy(level_.objectives.begin(), level_.objectives.end(), goals.objective.begin());
    goals.threeStarScore = threeStarScore_;
    // Bounds are tested before a chain, so the last one may run past maxFrames. At the default
    // pace a chain of 3 costs 120 + 18 + 1 = 139 frames.
    while (outcome.chains < bounds_.maxChains && outcome.frames < bounds_.maxFrames) {
        std::copy(collected_.begin(), collected_.end(), goals.collected.begin());
        const std::uint64_t seenBefore = bot.candidatesSeen();
        const ChainPath chain = bot.ChooseChain(board, goals);
        const std::uint64_t seen = bot.candidatesSeen() - seenBefore;
        // With eggs on the board, 100 candidates count as 150.
        work_ += board.eggsOnBoard > 0 ? seen + seen / 2 : seen;
        ++decisions_;
        if (chain.empty()) break;
        ++outcome.chains;
        outcome.frames += FramesPerChain(pace_, static_cast<int>(chain.size()));
        // Clearing here also drops the events of the set-up and the opening shuffle, which
        // therefore never reach the tally.
        events_.clear();
        board.RemoveChain(chain, events_);
        const bool canMove = Settle(board, random_, events_);
        Tally(events_);
        // Goals are tested before the stuck board, so a chain that meets them wins even when it
        // leaves no move.
        if (Completed()) {
            outcome.completed = true;
            break;
        }
        if (!canMove) break;
    }
    outcome.score = score_;
    outcome.board = board;
    return outcome;
}

std::int64_t ModelGame::BonusPoints(BoardModel board, int starsLeft, Random& random) {
    std::int64_t points = 0;
    BoardEvents events;
    while (starsLeft > 0) {
        // Seven stars go off as 3, 3 and 1. A batch's blasts all hit the board before it settles.
        const int batch = std::min(kBonusStarsPerBatch, starsLeft);
        starsLeft -= batch;
        events.clear();
        for (int star = 0; star < batch; ++star) {
            const auto [row, col] = BoardModel::BonusStarTarget(random);
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) board.Kill(row + dr, col + dc, kBonusStarPoints, events);
        }
        Settle(board, random, events);
        for (const BoardEvent& event : events)
            if (event.type == BoardEvent::Type::Scored) points += event.points;
    }
    return points;
}
