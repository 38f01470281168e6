#pragma once

#include <cstdint>
#include <vector>

#include "daily/ModelGame.h"
#include "level/LevelDefinition.h"

// Sets a candidate's limit and star scores from games of the casual model (the casual skill at
// 2 s per chain) on the board's model, as the balancer and its tuner do for the shipped levels:
// the games are played without a limit, and the limit is the one that brings the casual win rate
// nearest the middle of the band; one star for all but the lowest casual wins, two at the median
// win, three for the casual's best tenth. A candidate whose games give no limit within the band
// is not balanced.
class DailyBalancer {
public:
    // The band a day's puzzle must fall in, and the rate its limit aims at.
    static constexpr int kLowestWinPercent = 40;
    static constexpr int kHighestWinPercent = 70;
    static constexpr int kTargetWinPercent = 55;
    // A first round of games tells a hopeless candidate early and where its limit lies; a
    // balanced one plays the rest, each game only as far as limits near that one need.
    static constexpr int kFirstRoundGames = 24;
    static constexpr int kGames = 96;
    static constexpr int kMarginMoves = 4;
    static constexpr int kMarginSeconds = 10;
    // Limits as listed (the game adds 5 moves or 15 seconds), as the shipped levels keep them.
    static constexpr int kFewestMoves = 5;
    static constexpr int kMostMoves = 40;
    static constexpr int kFewestSeconds = 10;
    static constexpr int kMostSeconds = 90;
    // The game's allowance on top of the listed limit, as play counts it.
    static constexpr int kExtraMoves = 5;
    static constexpr int kExtraSeconds = 15;

    // How long the casual player's game should be when its goals are met (the median game), and
    // the longest a candidate may take: the work of balancing grows with it.
    static constexpr int kTargetChains = 13;
    static constexpr int kLongestChains = 20;
    static constexpr int kTargetSeconds = 40;
    static constexpr int kLongestSeconds = 60;

    // Why a candidate is not balanced: even its tightest limit is won too often, even its loosest
    // too seldom, its games run too long, all its games would take more work than is left (as
    // the first round shows), or the win rate leaps over the band from one limit to the next.
    // OutOfWork: the games took all the work the day's puzzle may take.
    enum class Verdict { Balanced, TooEasy, TooHard, TooLong, TooCostly, Uneven, OutOfWork };

    struct Result {
        bool balanced = false;
        Verdict verdict = Verdict::Uneven;
        LevelDefinition level;  // with the limit and star scores set when balanced
        int games = 0;
        int wins = 0;            // of the games, at the chosen limit
        std::uint64_t work = 0;  // candidate chains the bot looked at, over every game
        // By how much the goals would have to be scaled for the median game to take the target's
        // length (100: as they are).
        int goalPercent = 100;
    };

    // `requireBand` false settles for the limit nearest the target (the plain level of last
    // resort). The games stop once they have taken `workAllowed` (in the bot's candidate chains).
    static Result Balance(const LevelDefinition& candidate, std::uint64_t seed, std::uint64_t workAllowed,
                          bool requireBand = true);

    // The game's own clock: a chain released within the limit's frames counts, and what is
    // left becomes bonus stars.
    static bool WonWithin(const LevelDefinition& level, const ModelGame::Outcome& outcome);
    static int LimitLeft(const LevelDefinition& level, const ModelGame::Outcome& outcome);

private:
    struct Played {
        ModelGame::Outcome outcome;
        Random random;  // the game's generator as it ended, for its bonus stars
        std::uint64_t work = 0;
    };
    // The work the rest of the games will take, each stopped at `reach`, judged from those played.
    static std::uint64_t ProjectedWork(const LevelDefinition& candidate, const std::vector<Played>& played, int reach);
    // Plays games until `until` are in, each stopped once no limit up to `mostLimit` could still
    // be won; with `giveUpEarly`, stops as soon as the games show that no limit can bring the band.
    static Verdict PlayGames(const LevelDefinition& candidate, std::uint64_t seed, int until, int mostLimit,
                             std::vector<Played>& played, std::uint64_t& work, std::uint64_t workAllowed,
                             bool giveUpEarly);
    static Verdict Judge(const LevelDefinition& candidate, const std::vector<Played>& played, int mostLimit);
    // The median game's length to its goals, in chains or in seconds; INT_MAX when it never got there.
    static int MedianLength(const LevelDefinition& candidate, const std::vector<Played>& played);
    static int GoalPercentFor(const LevelDefinition& candidate, int medianLength);
    static int WinsAt(const LevelDefinition& level, const std::vector<Played>& played);
    // The listed limit up to `mostLimit` nearest the target; false when none falls in the band.
    static bool ChooseLimit(LevelDefinition& level, const std::vector<Played>& played, int mostLimit, bool requireBand);
    static void ChooseStars(LevelDefinition& level, const std::vector<Played>& played);
};
