/*
 * Plays the requested games one after another, each in a new BotGame with its own seed, and prints
 * each result as it comes. The results are added up in a Tally, which becomes the summary line. A
 * game that cannot be played ends the run with status 2, while a failed save lets it go on and
 * shows only in the final status.
 */
#include "sim/AutoplayRunner.h"

#include <iostream>

#include "sim/BotGame.h"
#include "sim/JsonObject.h"
#include "sim/ScriptRunner.h"
#include "sim/SimOptions.h"

namespace {

// The sums over the games of one run.
struct Tally {
    int games = 0;
    int wins = 0;
    int threeStars = 0;
    long long stars = 0;
    long long score = 0;
    long long limitLeft = 0;
    unsigned long long frames = 0;

    void add(const BotGame::Result& r) {
        ++games;
        wins += r.won;
        threeStars += r.stars == 3;
        stars += r.stars;
        score += r.score;
        limitLeft += r.limitLeft;
        frames += r.frames;
    }

    std::string json(const SimOptions& options) const {
        // With no games the sums are divided by 1 and give zeros. The double also keeps wins / n
        // from being an integer division.
        const double n = games > 0 ? games : 1;
        JsonObject out;
        out.add("level", options.level);
        if (options.daily) out.add("daily", options.daily->text());
        out.add("games", games)
            .add("wins", wins)
            .add("winRate", wins / n)
            .add("meanStars", static_cast<double>(stars) / n)
            .add("meanScore", static_cast<double>(score) / n)
            .add("threeStarRate", threeStars / n)
            .add("meanLimitLeft", static_cast<double>(limitLeft) / n)
            .addRaw("frames", std::to_string(frames));
        return out.str();
    }
};

}  // namespace

int runAutoplay(const SimOptions& options) {
    Tally tally;
    bool saveFailed = false;
    for (int k = 0; k < options.games; ++k) {
        // A base seed of 100 and three games give the seeds 100, 101 and 102.
        const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(k);
        BotGame game(options, seed);
        std::string problem;
        const auto result = game.Play(problem);
        if (!result) {
            std::cerr << "linklings-sim: " << problem << '\n';
            // The lines already printed stay, but the remaining games and the summary are dropped.
            return 2;
        }
        if (result->outOfFrames)
            std::cerr << "linklings-sim: level " << options.level << ", seed " << seed << ": no end after "
                      << result->frames << " frames; counted as lost\n";
        // Flushing after each game lets a reader of the output follow a long run.
        std::cout << BotGame::ResultJson(*result) << '\n' << std::flush;
        tally.add(*result);
        saveFailed = saveFailed || result->saveFailed;
    }
    // For a single game the summary would only repeat its result line.
    if (options.games > 1) std::cout << tally.json(options) << '\n';
    return saveFailed ? kSaveFailedStatus : 0;
}
