#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/LevelFiles.h"
#include "support/SimProcess.h"

// The scripts of tests/scenarios played by the simulator on small levels of fixed pieces, so
// every chain of a script is known: the top row starts with three blue monsters, the rest of the
// board alternates green and purple.
namespace {

const std::vector<std::string> kBoard = {"61 61 61 63 63 63", "63 62 63 62 63 62", "62 63 62 63 62 63",
                                         "63 62 63 62 63 62", "62 63 62 63 62 63", "63 62 63 62 63 62",
                                         "62 63 62 63 62 63", "63 62 63 62 63 62"};

LevelSpec level(int limitType, int limit, std::array<int, 9> objectives) {
    LevelSpec spec;
    spec.limitType = limitType;
    spec.limit = limit;
    spec.stars = {1000, 2000, 3000};  // 800, 1600 and 2400 once scaled
    spec.objectives = objectives;
    spec.grid = kBoard;
    return spec;
}

constexpr std::array<int, 9> kThreeBlue{3, 0, 0, 0, 0, 0, 0, 0, 0};

std::string scenario(const std::string& name) {
    return std::string(LINKLINGS_TEST_DIR) + "/scenarios/" + name + ".txt";
}

SimRun play(const LevelFiles& data, const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--data", data.folder().string(), "--seed", "7"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), {"--script", script});
    return runSim(args);
}

// Frames left on the clock of a time-limited level.
int framesLeft(const JsonValue& dump) { return dump["limitCount"].asInt() * 60 - dump["timeLimitCounter"].asInt(); }
int frameOf(const JsonValue& dump) { return dump["frame"].asInt(); }

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

std::map<std::string, int> storeOf(const JsonValue& dump) {
    std::map<std::string, int> values;
    for (const auto& [key, value] : dump["store"].members()) values[key] = value.asInt();
    return values;
}

std::map<std::string, int> readStoreFile(const std::filesystem::path& path) {
    std::map<std::string, int> values;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos) values[line.substr(0, tab)] = std::stoi(line.substr(tab + 1));
    }
    return values;
}

}  // namespace

TEST(Scenario, AWonLevelTurnsItsMovesIntoBonusStarsAndSavesTheResults) {
    LevelFiles data(level(0, 0, kThreeBlue));  // 5 moves
    const auto storeFile = data.folder() / "progress.txt";
    const SimRun run = play(data, scenario("win_with_bonus_stars"), {"--store", storeFile.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);

    const JsonValue& start = dumps[0];
    EXPECT_EQ(start["limitCount"].asInt(), 5);
    EXPECT_EQ(start["banner"].asString(), "Collect all the required in 5 moves.");
    EXPECT_TRUE(storeOf(start).empty());

    const JsonValue& end = dumps[1];
    EXPECT_EQ(end["result"].asString(), "won");
    EXPECT_EQ(end["limitCount"].asInt(), 0);  // the 4 moves left went into bonus stars
    EXPECT_GE(end["collected"][0].asInt(), 3);
    const int score = end["score"].asInt();
    EXPECT_GT(score, 300) << "the bonus stars add to the chain's 300 points";
    EXPECT_EQ(end["popups"].strings(), std::vector<std::string>{"victory"});
    EXPECT_TRUE(contains(end["texts"].strings(), std::to_string(score)));
    const auto sounds = end["sounds"].strings();
    EXPECT_TRUE(contains(sounds, "sfxPass"));
    EXPECT_TRUE(contains(sounds, "sfxVictory"));

    const int stars = end["stars"].asInt();
    // The HUD's score and stars as they stand once its count has caught up.
    EXPECT_EQ(end["hud"]["score"].asString(), std::to_string(score));
    EXPECT_EQ(end["hud"]["stars"].asInt(), stars);
    EXPECT_EQ(end["hint"].type(), JsonValue::Type::Array);
    EXPECT_EQ(end["hint"].size(), 0u) << "no hint once the level is over";
    const std::map<std::string, int> saved{
        {"FirstHintShown", 1}, {"LevelHighScore-1", score}, {"LevelStar-1", stars}, {"LevelUnlocked-2", 1}};
    EXPECT_EQ(storeOf(end), saved);
    EXPECT_EQ(readStoreFile(storeFile), saved);

    // The progress outlives the run: the next one starts with it.
    const auto peek = data.folder() / "peek.txt";
    std::ofstream(peek) << "dump\n";
    const SimRun next = play(data, peek.string(), {"--store", storeFile.string()});
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(storeOf(next.dumps().at(0)), saved);
}

// The dump's stars are those the player sees: the victory popup shows one at least, while the
// saved best stars stay at the score's rank.
TEST(Scenario, AWinBelowTheFirstStarShowsOneStarAndSavesNone) {
    LevelFiles data(level(0, -4, kThreeBlue));  // 1 move: no bonus stars, 300 points against 800
    const auto script = data.folder() / "win.txt";
    std::ofstream(script) << "dump\ndrag 0,0 0,1 0,2\ndump\n";
    const SimRun run = play(data, script.string());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["stars"].asInt(), 0) << "the HUD's row before the win: the score's rank";
    const JsonValue& end = dumps[1];
    ASSERT_EQ(end["popups"].strings(), std::vector<std::string>{"victory"});
    EXPECT_EQ(end["score"].asInt(), 300);
    EXPECT_EQ(end["stars"].asInt(), 1) << "the popup's stars";
    EXPECT_EQ(storeOf(end).at("LevelStar-1"), 0);
}

TEST(Scenario, ALostLevelNamesTheLimitThatRanOutAndShowsEachObjective) {
    struct Case {
        const char* script;
        int limitType;
        int limit;
        const char* reason;
        std::vector<std::string> cells;
    };
    const std::array<int, 9> objectives{3, 12, 0, 0, 0, 100000, 0, 0, 0};  // score 80000 once scaled
    const Case cases[] = {
        {"lose_out_of_moves", 0, -4, "Out Of Moves!", {"3/3", "0/12", "300/80000"}},
        {"lose_out_of_time", 1, -14, "Out Of Time!", {"0/3", "0/12", "0/80000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        LevelFiles data(level(c.limitType, c.limit, objectives));
        const SimRun run = play(data, scenario(c.script));
        ASSERT_EQ(run.status, 0) << run.err;
        const JsonValue end = run.dumps().at(0);
        EXPECT_EQ(end["result"].asString(), "lost");
        EXPECT_EQ(end["limitCount"].asInt(), 0);
        EXPECT_EQ(end["popups"].strings(), std::vector<std::string>{"failure"});
        const auto texts = end["texts"].strings();
        EXPECT_TRUE(contains(texts, c.reason));
        for (const std::string& cell : c.cells) EXPECT_TRUE(contains(texts, cell)) << cell;
        EXPECT_TRUE(contains(end["sounds"].strings(), "sfxFailed"));
        auto kept = storeOf(end);
        kept.erase("FirstHintShown");  // a chain made on level 1 finishes its first hint
        EXPECT_TRUE(kept.empty());
    }
}

TEST(Scenario, TheClockStandsStillWhileTheBoardTakesAChainAway) {
    LevelFiles data(level(1, 60, {30, 0, 0, 0, 0, 0, 0, 0, 0}));
    const SimRun run = play(data, scenario("clock_stands_still_during_a_chain"));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto d = run.dumps();
    ASSERT_EQ(d.size(), 5u);

    // While the chain is drawn the clock counts every frame.
    EXPECT_EQ(framesLeft(d[0]) - framesLeft(d[1]), frameOf(d[1]) - frameOf(d[0]));
    for (std::size_t i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(d[i]["onProcess"].asBool());
        EXPECT_EQ(framesLeft(d[i]), framesLeft(d[1]));
    }
    EXPECT_EQ(frameOf(d[3]) - frameOf(d[1]), 60);
    // Once the board has settled the clock runs again, but not for the frames of the refill.
    EXPECT_FALSE(d[4]["onProcess"].asBool());
    const int counted = framesLeft(d[3]) - framesLeft(d[4]);
    EXPECT_GT(counted, 0);
    EXPECT_LT(counted, frameOf(d[4]) - frameOf(d[3]));
    EXPECT_EQ(d[4]["score"].asInt(), 300);
}

TEST(Scenario, PausingStopsTheClockAndResumingStartsItAgain) {
    LevelFiles data(level(1, 60, {30, 0, 0, 0, 0, 0, 0, 0, 0}));
    const SimRun run = play(data, scenario("pause_and_resume"));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto d = run.dumps();
    ASSERT_EQ(d.size(), 5u);
    const std::vector<std::string> pausePopup{"pause"};
    const std::vector<std::string> none;

    EXPECT_FALSE(d[0]["paused"].asBool());
    // Paused by its button for two seconds.
    EXPECT_TRUE(d[1]["paused"].asBool());
    EXPECT_EQ(d[1]["popups"].strings(), pausePopup);
    EXPECT_EQ(framesLeft(d[1]), framesLeft(d[0]));
    // Resumed: the popup has closed and the clock counted the whole second.
    EXPECT_FALSE(d[2]["paused"].asBool());
    EXPECT_EQ(d[2]["popups"].strings(), none);
    EXPECT_EQ(framesLeft(d[2]), framesLeft(d[1]) - 60);
    // The back key pauses in the frame it is read, after that frame was counted...
    EXPECT_TRUE(d[3]["paused"].asBool());
    EXPECT_EQ(d[3]["popups"].strings(), pausePopup);
    EXPECT_EQ(framesLeft(d[3]), framesLeft(d[2]) - 1);
    // ...and resumes in the frame it is read again, which is not counted.
    EXPECT_FALSE(d[4]["paused"].asBool());
    EXPECT_EQ(d[4]["popups"].strings(), none);
    EXPECT_EQ(framesLeft(d[4]), framesLeft(d[3]) - 60);
}

TEST(Scenario, AnEggReleasedByTheRefillShowsOnTheBoardAsE) {
    LevelSpec spec = level(0, 20, {0, 0, 0, 0, 0, 0, 0, 3, 0});
    spec.grid[0] = "61 61 61 61 61 61";
    spec.grid[1] = "61 61 61 61 61 61";
    LevelFiles data(spec);
    const auto script = data.folder() / "snake.txt";
    std::ofstream(script) << "drag 0,0 0,1 0,2 0,3 0,4 0,5 1,5 1,4 1,3 1,2 1,1 1,0\ndump\n";

    // Each of the twelve new pieces may be an egg, one in ten: some seed gives one.
    bool sawAnEgg = false;
    for (int seed = 1; seed <= 10 && !sawAnEgg; ++seed) {
        const SimRun run =
            runSim({"--data", data.folder().string(), "--seed", std::to_string(seed), "--script", script.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        const JsonValue dump = run.dumps().at(0);
        int tokens = 0;
        for (const std::string& row : dump["board"].strings()) {
            std::istringstream cells(row);
            for (std::string token; cells >> token;) tokens += token == "E";
        }
        EXPECT_EQ(tokens, dump["eggsOnBoard"].asInt());
        sawAnEgg = tokens > 0;
    }
    EXPECT_TRUE(sawAnEgg);
}

TEST(Scenario, TheSameDataSeedAndScriptGiveTheSameOutputByteForByte) {
    LevelFiles data(level(0, 0, kThreeBlue));
    const SimRun first = play(data, scenario("win_with_bonus_stars"));
    const SimRun second = play(data, scenario("win_with_bonus_stars"));
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.dumps().size(), 2u);
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.err, second.err);

    // The refill is drawn from the seed: another seed plays another game.
    const SimRun other =
        runSim({"--data", data.folder().string(), "--seed", "8", "--script", scenario("win_with_bonus_stars")});
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_NE(first.out, other.out);
}

TEST(Scenario, ABadScriptLineStopsTheRunWithOneLineNamingIt) {
    struct Case {
        const char* script;
        int badLine;
    };
    const Case cases[] = {
        {"dump\nfly 1,2\ndump\n", 2},
        {"# a comment and a blank line count as lines\n\nframes -3\n", 3},
        {"frames\n", 1},
        {"frames 2.5\n", 1},
        {"seconds soon\n", 1},
        {"frames 5\nseconds 1e30\n", 2},
        {"drag 0,0 8,0\n", 1},
        {"drag 0,0 0;1\n", 1},
        {"pointer down 1\n", 1},
        {"pointer sideways 1 2\n", 1},
        {"key home\n", 1},
        {"dump now\n", 1},
    };
    LevelFiles data(level(0, 20, kThreeBlue));
    const auto script = data.folder() / "bad.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::ofstream(script, std::ios::trunc) << c.script;
        const SimRun run = play(data, script.string());
        EXPECT_EQ(run.status, 2);
        const auto err = run.errLines();
        ASSERT_EQ(err.size(), 1u) << run.err;
        EXPECT_NE(err[0].find("line " + std::to_string(c.badLine)), std::string::npos) << err[0];
    }

    // A long line is quoted by its first 80 characters only.
    const std::string longLine = "fly " + std::string(4000, 'x');
    std::ofstream(script, std::ios::trunc) << longLine << '\n';
    const SimRun run = play(data, script.string());
    EXPECT_EQ(run.status, 2);
    ASSERT_EQ(run.errLines().size(), 1u);
    EXPECT_NE(run.err.find("\"" + longLine.substr(0, 80) + "...\""), std::string::npos) << run.err.substr(0, 200);
    EXPECT_LT(run.err.size(), 160u);
}

// The last piece of a chain from the bottom row reaches the objective panel after the board has
// settled: the level is judged only once that piece has been counted.
TEST(Scenario, ALastMoveThatMeetsTheObjectivesFromTheBottomRowWins) {
    LevelSpec spec = level(0, -4, kThreeBlue);  // 1 move
    std::swap(spec.grid.front(), spec.grid.back());
    LevelFiles data(spec);
    const SimRun run = play(data, scenario("win_on_the_last_move_from_the_bottom_row"));
    ASSERT_EQ(run.status, 0) << run.err;
    const JsonValue end = run.dumps().at(0);
    EXPECT_EQ(end["collected"][0].asInt(), 3);
    EXPECT_EQ(end["result"].asString(), "won");
}
