/*
 * Turns recorded model games into a limit, star scores and a verdict for one candidate. `Balance`
 * drives two rounds of `PlayGames`, both appending to the same `played` vector, and a limit is
 * tried by counting which recorded games it would have let through, so no limit needs games of its
 * own. The first round rejects or gives a provisional limit; the second stops its games a little
 * past that limit, after which the limit is chosen again from all of them. Stars come last because
 * wins and bonus points both depend on the final limit. Win rates are compared as 100 * wins
 * against percent * games, which avoids rounding.
 */
#include "daily/DailyBalancer.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "daily/DailySeeds.h"
#include "level/MonsterType.h"

namespace {

// What the bot weighs points against while the stars are not known yet: about the three-star
// score of a shipped level of that limit.
constexpr int kThreeStarGuessMoves = 40000;
constexpr int kThreeStarGuessSeconds = 100000;

// The percentiles are taken over won games only, with their bonus points included.
constexpr int kOneStarPercentile = 2;
constexpr int kOneStarMarginPercent = 85;
constexpr int kTwoStarPercentile = 50;
constexpr int kThreeStarPercentile = 90;

// Needs at least one value, sorted ascending: `n - 1` would wrap on an empty vector. With 60 wins,
// 2 percent picks index 1, the second lowest, and 90 percent picks index 54. The cap keeps the
// cast to int in range.
int percentile(const std::vector<std::int64_t>& sorted, int percent) {
    const std::size_t n = sorted.size();
    const std::size_t index = std::min(n - 1, n * static_cast<std::size_t>(percent) / 100);
    return static_cast<int>(std::min<std::int64_t>(sorted[index], 1'000'000'000));
}

int roundedDown(int score) { return score / 100 * 100; }

}  // namespace

// The wins at a limit can only grow as the limit does, which `Judge` relies on. A listed 30
// seconds is 45 with the allowance, so the last winning frame is 60 * 45 - 2 = 2698.
bool DailyBalancer::WonWithin(const LevelDefinition& level, const ModelGame::Outcome& outcome) {
    if (!outcome.completed) return false;
    if (level.limitType == TimeLimit) return outcome.frames <= 60 * (level.limitCount + kExtraSeconds) - 2;
    return outcome.chains <= level.limitCount + kExtraMoves;
}

// Agrees with `WonWithin` at the edge: with 45 seconds in all, frame 2698 leaves 45 - 2699 / 60 =
// 1 second and frame 2699 leaves none. On moves, a win with the very last chain leaves 0.
int DailyBalancer::LimitLeft(const LevelDefinition& level, const ModelGame::Outcome& outcome) {
    if (level.limitType == TimeLimit) return std::max(0, level.limitCount + kExtraSeconds - (outcome.frames + 1) / 60);
    return std::max(0, level.limitCount + kExtraMoves - outcome.chains);
}

DailyBalancer::Verdict DailyBalancer::PlayGames(const LevelDefinition& candidate, std::uint64_t seed, int until,
                                                int mostLimit, std::vector<Played>& played, std::uint64_t& work,
                                                std::uint64_t workAllowed, bool giveUpEarly) {
    const BotSkill casual = *BotSkill::Named("casual");
    const bool time = candidate.limitType == TimeLimit;
    ModelGame::Bounds bounds;
    // The measure the level is not limited by gets its widest bound, so that it seldom decides
    // where a game stops: a move level may run 60 * (90 + 15) = 6300 frames.
    bounds.maxChains = time ? kMostMoves + kExtraMoves : mostLimit + kExtraMoves;
    bounds.maxFrames = 60 * ((time ? mostLimit : kMostSeconds) + kExtraSeconds);
    const int threeStars = time ? kThreeStarGuessSeconds : kThreeStarGuessMoves;
    LevelDefinition loosest = candidate;
    loosest.limitCount = mostLimit;
    LevelDefinition tightest = candidate;
    tightest.limitCount = time ? kFewestSeconds : kFewestMoves;
    int winsLoosest = 0;
    int winsTightest = 0;
    int tooLong = 0;
    const int longest = time ? kLongestSeconds : kLongestChains;
    auto isTooLong = [&](const ModelGame::Outcome& outcome) {
        return !outcome.completed || (time ? outcome.frames / 60 : outcome.chains) > longest;
    };
    // `until` and the early tests are about every game in `played`, so games carried over from an
    // earlier round have to be in the counts too.
    for (const Played& p : played) {
        winsLoosest += WonWithin(loosest, p.outcome);
        winsTightest += WonWithin(tightest, p.outcome);
        tooLong += isTooLong(p.outcome);
    }
    while (static_cast<int>(played.size()) < until) {
        // The seed depends on the game's place in the sequence, so a second round goes on with new
        // games instead of repeating the first. With 24 games in, the next one uses multiplier 25.
        const std::uint64_t gameSeed = DailySeeds::Mix(seed + 0x9E3779B97F4A7C15ULL * (played.size() + 1));
        ModelGame game(candidate, casual, gameSeed, threeStars, ModelGame::Pace{}, bounds);
        ModelGame::Outcome outcome = game.Play();
        work += game.work();
        winsLoosest += WonWithin(loosest, outcome);
        winsTightest += WonWithin(tightest, outcome);
        tooLong += isTooLong(outcome);
        played.push_back({outcome, game.random(), game.work()});
        // Checked after the game is stored, so the game that crosses the allowance still counts.
        // `work` runs on across rounds, as the caller passes the same total.
        if (work > workAllowed) return Verdict::OutOfWork;
        if (!giveUpEarly) continue;
        // Even if every game still to come were won, the loosest limit stays below the band; or
        // the tightest limit is already won too often for it.
        const int left = until - static_cast<int>(played.size());
        // With `until` at 24 the band starts at 960: after 15 losses at most 9 wins remain
        // possible, 900, and the candidate is too hard. At the other end, 17 wins at the tightest
        // limit give 1700, above 1680.
        if (100 * (winsLoosest + left) < kLowestWinPercent * until) return Verdict::TooHard;
        if (100 * winsTightest > kHighestWinPercent * until) return Verdict::TooEasy;
        if (2 * tooLong > until) return Verdict::TooLong;
    }
    // Says only that all the games were played; whether a limit falls in the band is for
    // `ChooseLimit` to find.
    return Verdict::Balanced;
}

// Names the reason once no limit fits. As wins never fall when the limit rises, a tightest limit
// not above the band and a loosest not below it mean that the rate jumps across between two
// neighbours, such as 9 wins of 24 at one limit and 17 at the next.
DailyBalancer::Verdict DailyBalancer::Judge(const LevelDefinition& candidate, const std::vector<Played>& played,
                                            int mostLimit) {
    const int n = static_cast<int>(played.size());
    LevelDefinition level = candidate;
    level.limitCount = level.limitType == TimeLimit ? kFewestSeconds : kFewestMoves;
    if (100 * WinsAt(level, played) > kHighestWinPercent * n) return Verdict::TooEasy;
    level.limitCount = mostLimit;
    if (100 * WinsAt(level, played) < kLowestWinPercent * n) return Verdict::TooHard;
    return Verdict::Uneven;
}

int DailyBalancer::WinsAt(const LevelDefinition& level, const std::vector<Played>& played) {
    return static_cast<int>(
        std::count_if(played.begin(), played.end(), [&](const Played& p) { return WonWithin(level, p.outcome); }));
}

bool DailyBalancer::ChooseLimit(LevelDefinition& level, const std::vector<Played>& played, int mostLimit,
                                bool requireBand) {
    const bool time = level.limitType == TimeLimit;
    const int fewest = time ? kFewestSeconds : kFewestMoves;
    const int n = static_cast<int>(played.size());
    int best = -1;
    int bestDistance = 0;
    for (int limit = fewest; limit <= mostLimit; ++limit) {
        // `WinsAt` reads the limit from the level, so each trial is written into it; the line
        // after the loop replaces the last trial, with `mostLimit` if nothing qualified.
        level.limitCount = limit;
        const int percentTimesN = 100 * WinsAt(level, played);
        const bool inBand = percentTimesN >= kLowestWinPercent * n && percentTimesN <= kHighestWinPercent * n;
        if (requireBand && !inBand) continue;
        // With 24 games the target is 1320, so 13 wins (distance 20) beat 14 (distance 80).
        const int distance = std::abs(percentTimesN - kTargetWinPercent * n);
        // The first of equals is the tighter limit.
        if (best < 0 || distance < bestDistance) {
            best = limit;
            bestDistance = distance;
        }
    }
    level.limitCount = best < 0 ? mostLimit : best;
    return best >= 0;
}

// Call only once `level.limitCount` is final.
void DailyBalancer::ChooseStars(LevelDefinition& level, const std::vector<Played>& played) {
    std::vector<std::int64_t> wins;
    for (const Played& p : played) {
        if (!WonWithin(level, p.outcome)) continue;
        // A copy, so the stored generator stays as the game left it and the same games give the
        // same stars again.
        Random random = p.random;
        wins.push_back(p.outcome.score + ModelGame::BonusPoints(p.outcome.board, LimitLeft(level, p.outcome), random));
    }
    // `percentile` cannot take an empty list, so without wins a minimal rising ladder stands in.
    if (wins.empty()) {
        level.starScores = {100, 200, 300};
        return;
    }
    std::sort(wins.begin(), wins.end());
    // A low win of 12,340 becomes 12,300, then 10,455 after the margin, and 10,400 as the score
    // for one star.
    int one = roundedDown(roundedDown(percentile(wins, kOneStarPercentile)) * kOneStarMarginPercent / 100);
    const int goal = level.objectives[SCORE];
    if (goal > 0 && one >= goal) one = goal;
    // The order matters: `three` is kept 200 above `one`, which leaves room for `two` at least 100
    // from both. With `one` at 10,400 and both other percentiles at 10,400, the result is 10,400,
    // 10,500 and 10,600.
    one = std::max(100, one);
    int three = std::max(roundedDown(percentile(wins, kThreeStarPercentile)), one + 200);
    const int two = std::min(std::max(roundedDown(percentile(wins, kTwoStarPercentile)), one + 100), three - 100);
    level.starScores = {one, two, three};
}

// A game stopped at `reach` takes the share of its work that its chains (or frames) up to there
// took, about.
std::uint64_t DailyBalancer::ProjectedWork(const LevelDefinition& candidate, const std::vector<Played>& played,
                                           int reach) {
    if (played.empty()) return 0;
    const bool time = candidate.limitType == TimeLimit;
    const std::uint64_t stop = time ? 60ULL * static_cast<std::uint64_t>(reach + kExtraSeconds)
                                    : static_cast<std::uint64_t>(reach + kExtraMoves);
    std::uint64_t perRound = 0;
    // If 24 games each took 20 chains and 1000 work, a stop at 10 chains halves them to 12,000 in
    // all, and the 72 games to come are put at 12,000 * 72 / 24 = 36,000.
    for (const Played& p : played) {
        const auto length = static_cast<std::uint64_t>(std::max(1, time ? p.outcome.frames : p.outcome.chains));
        perRound += length <= stop ? p.work : p.work * stop / length;
    }
    return perRound * static_cast<std::uint64_t>(kGames - static_cast<int>(played.size())) / played.size();
}

int DailyBalancer::MedianLength(const LevelDefinition& candidate, const std::vector<Played>& played) {
    std::vector<int> lengths;
    for (const Played& p : played) {
        const int length = candidate.limitType == TimeLimit ? p.outcome.frames / 60 : p.outcome.chains;
        // Unfinished games sort last, so the median is INT_MAX as soon as half of an even number
        // of games never reached the goals.
        lengths.push_back(p.outcome.completed ? length : INT_MAX);
    }
    if (lengths.empty()) return INT_MAX;
    std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2), lengths.end());
    return lengths[lengths.size() / 2];
}

// Half the way, as a geometric mean: the length follows the goals only roughly (a crystal next to
// its shovel is one chain, whatever else is asked), and a full step would overshoot.
int DailyBalancer::GoalPercentFor(const LevelDefinition& candidate, int medianLength) {
    constexpr int kLeast = 50;
    constexpr int kMost = 200;
    if (medianLength == INT_MAX) return kLeast;
    const int target = candidate.limitType == TimeLimit ? kTargetSeconds : kTargetChains;
    // Scaled by 10000 so that its whole square root is already a percentage: a median of 26 chains
    // against 13 gives 5000, and a root of 70.
    const int ratio = 10000 * target / std::max(1, medianLength);
    int root = 0;
    while ((root + 1) * (root + 1) <= ratio) ++root;
    return std::clamp(root, kLeast, kMost);
}

DailyBalancer::Result DailyBalancer::Balance(const LevelDefinition& candidate, std::uint64_t seed,
                                             std::uint64_t workAllowed, bool requireBand) {
    Result result;
    result.level = candidate;
    const bool time = candidate.limitType == TimeLimit;
    // A candidate goes as far as a game of the longest allowed length and a little more; the
    // plain level of last resort, to the loosest limit.
    const int firstReach = time ? kLongestSeconds + kMarginSeconds : kLongestChains + kMarginMoves - kExtraMoves;
    const int most = requireBand ? firstReach : time ? kMostSeconds : kMostMoves;
    std::vector<Played> played;
    played.reserve(kGames);
    result.verdict = PlayGames(candidate, seed, kFirstRoundGames, most, played, result.work, workAllowed, requireBand);
    const int length = MedianLength(candidate, played);
    result.goalPercent = GoalPercentFor(candidate, length);
    // Catches what the early test lets by: 12 overlong games of 24 are not more than half, yet the
    // median, at index 12, is one of them.
    if (result.verdict == Verdict::Balanced && requireBand && length > (time ? kLongestSeconds : kLongestChains))
        result.verdict = Verdict::TooLong;
    if (result.verdict == Verdict::Balanced && !ChooseLimit(result.level, played, most, requireBand))
        result.verdict = requireBand ? Judge(candidate, played, most) : Verdict::Balanced;
    // Won more often than the target even at the tightest limit: the rest of the games would
    // likely push it out of the band, so more is asked for straight away.
    const int tightest = time ? kFewestSeconds : kFewestMoves;
    const int n = static_cast<int>(played.size());
    // Stricter than the band: 14 wins of 24 at the tightest limit are within it, but above the
    // target.
    if (result.verdict == Verdict::Balanced && requireBand && result.level.limitCount == tightest &&
        100 * WinsAt(result.level, played) > kTargetWinPercent * n)
        result.verdict = Verdict::TooEasy;
    // The rest need only reach a little past the first round's limit.
    const int reach = std::min(most, result.level.limitCount + (time ? kMarginSeconds : kMarginMoves));
    // Shorter games ask less of the bot: goals scaled down by what the work left allows.
    const std::uint64_t projected = result.work + ProjectedWork(candidate, played, reach);
    if (result.verdict == Verdict::Balanced && requireBand && projected > workAllowed) {
        result.verdict = Verdict::TooCostly;
        // Replaces the percentage drawn from the median length. With 1,500,000 allowed and
        // 2,000,000 projected it is 75; the upper bound always takes off at least a tenth.
        result.goalPercent = std::clamp(static_cast<int>(100 * workAllowed / projected), 40, 90);
    }
    if (result.verdict == Verdict::Balanced || !requireBand) {
        const Verdict rest = PlayGames(candidate, seed, kGames, reach, played, result.work, workAllowed, false);
        // Searches only up to `reach`, since the second round's games were stopped there and say
        // nothing about looser limits.
        result.balanced = rest == Verdict::Balanced && ChooseLimit(result.level, played, reach, requireBand);
        if (!result.balanced) result.verdict = rest == Verdict::OutOfWork ? rest : Judge(candidate, played, reach);
        // Running out of work skips the choice above, so the limit is picked here from whatever
        // games are in.
        if (!requireBand) ChooseLimit(result.level, played, reach, false);
    }
    result.games = static_cast<int>(played.size());
    // For a candidate turned down before `ChooseLimit` ran, this counts wins at the limit it came
    // with.
    result.wins = WinsAt(result.level, played);
    if (result.balanced || !requireBand) ChooseStars(result.level, played);
    return result;
}
