// Sanitizer soak: plays levels with the bot, compares the pieces on screen with the board's model
// after every rule and checks the board after every settle.
//   linklings-soak [--games K] [--first N] [--last M] [--seed S]
// Prints one line per broken rule or difference, and a tally at the end; exit status 1 when
// either was found.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/MapController.h"
#include "bot/Bot.h"
#include "level/GameStat.h"
#include "play/GameplayController.h"
#include "sim/DataFolder.h"
#include "sim/GameSession.h"
#include "sim/SimOptions.h"
#include "tools/soak/BoardAgreement.h"
#include "tools/soak/BoardInvariants.h"

namespace {

constexpr int kFramesPerCell = 6;
// 54,000 frames by the engine's own count; it ends the play loop of a game that never finishes.
constexpr int kMaxFrames = 60 * 60 * 15;

// Sums over the whole run: playOne adds to them, main prints them and takes the exit status from
// broken and differences.
struct Tally {
    long games = 0;
    long settles = 0;
    long broken = 0;
    long won = 0;
    long ruleCalls = 0;
    long differences = 0;
};

void report(int level, std::uint64_t seed, long frame, const std::vector<std::string>& broken, Tally& tally) {
    for (const std::string& line : broken)
        std::printf("level %d seed %llu frame %ld: %s\n", level, static_cast<unsigned long long>(seed), frame,
                    line.c_str());
    tally.broken += static_cast<long>(broken.size());
}

void reportDifferences(int level, std::uint64_t seed, long frame, const std::vector<std::string>& differences,
                       Tally& tally) {
    for (const std::string& line : differences)
        std::printf("level %d seed %llu frame %ld: pieces and model differ: %s\n", level,
                    static_cast<unsigned long long>(seed), frame, line.c_str());
    tally.differences += static_cast<long>(differences.size());
}

// Plays one level with the bot from opening to its last settle. Two checks run side by side: the
// hook compares pieces with the model after each rule, and the invariants are tested whenever the
// board comes to rest.
void playOne(int level, std::uint64_t seed, Tally& tally) {
    SimOptions options;
    options.dataFolder = defaultDataFolder();
    options.level = level;
    options.seed = seed;
    std::string problem;
    auto session = GameSession::open(options, problem);
    // Reads through session, so it may be called only once the session is known to have opened.
    auto frames = [&] { return static_cast<long>(session->engine().time().frameCount()); };
    // Installed before the scene starts, so the set-up is compared too.
    if (session)
        if (MapController* board = session->scene().board)
            board->AfterEveryRule = [&tally, &frames, board, level, seed](const BoardModel& model) {
                // Runs from within the board's rules, many times a game. The board pointer is
                // captured by value because its variable ends with the if above.
                ++tally.ruleCalls;
                reportDifferences(level, seed, frames(), BoardAgreement::Differences(*board, model), tally);
            };
    if (!session || !session->runUntilStarted()) {
        std::printf("level %d seed %llu: cannot play: %s\n", level, static_cast<unsigned long long>(seed),
                    problem.c_str());
        // A level that cannot be played counts as broken, so the run fails, but it is not added to
        // the games played.
        ++tally.broken;
        return;
    }
    // Bot and session share the seed, so the level and seed printed in a line are enough to ask
    // for the same game again.
    Bot bot(seed);
    // Made anew for each game, since it remembers collected totals.
    BoardInvariants invariants;
    auto check = [&] {
        // The scene is fetched at each check; without a board or stat nothing is checked or
        // counted as a settle.
        const GameScene s = session->scene();
        if (!s.board || !s.stat) return;
        ++tally.settles;
        report(level, seed, frames(), invariants.Check(*s.board, *s.stat), tally);
    };
    // The starting board is checked before the first chain is drawn.
    check();
    // Marks the change from busy to idle: ten busy frames followed by several idle ones give one
    // check, not one for each idle frame.
    bool busyBefore = false;
    while (frames() < kMaxFrames) {
        GameScene s = session->scene();
        if (!s.play || s.play->isEnded) break;
        if (s.play->isOnProcess) {
            busyBefore = true;
            session->frame();
            continue;
        }
        if (busyBefore) check();
        busyBefore = false;
        const ChainPath chain = bot.ChooseChain(*s.board, *s.stat);
        // With no chain to draw, a frame is run before asking again; otherwise the frame count
        // would stand still and the limit could not end the loop.
        if (chain.empty()) {
            session->frame();
            continue;
        }
        session->drag(chain, kFramesPerCell);
    }
    // The loop can stop with pieces still moving, at the game's end or at the frame limit, so the
    // board must settle before the last check.
    session->runUntilSettled();
    check();
    GameScene s = session->scene();
    // Adds 1 for a win and 0 otherwise; a game cut off by the frame limit still counts as played.
    tally.won += s.play && s.play->result == GameplayController::Result::Won;
    ++tally.games;
}

}  // namespace

int main(int argc, char** argv) {
    int games = 1;
    int first = 1;
    int last = 120;
    std::uint64_t seed = 1;
    // Options are read as pairs of flag and value, and the bound keeps argv[i + 1] inside the
    // arguments.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const long value = std::strtol(argv[i + 1], nullptr, 10);
        if (flag == "--games") games = static_cast<int>(value);
        else if (flag == "--first") first = static_cast<int>(value);
        else if (flag == "--last") last = static_cast<int>(value);
        else if (flag == "--seed") seed = static_cast<std::uint64_t>(value);
        else return std::fprintf(stderr, "linklings-soak: unknown option %s\n", flag.c_str()), 2;
    }
    Tally tally;
    // Each round replays the whole range of levels with the next seed: --games 3 --seed 5 uses
    // seeds 5, 6 and 7.
    for (int k = 0; k < games; ++k)
        for (int level = first; level <= last; ++level) playOne(level, seed + static_cast<std::uint64_t>(k), tally);
    std::printf(
        "soak: %ld games (levels %d-%d, %d each), %ld won, %ld settled boards checked, %ld broken rules, "
        "%ld rule calls compared, %ld differences\n",
        tally.games, first, last, games, tally.won, tally.settles, tally.broken, tally.ruleCalls, tally.differences);
    return tally.broken == 0 && tally.differences == 0 ? 0 : 1;
}
