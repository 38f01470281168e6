/*
 * Runs the simulator as a command-line program and checks its output, its error lines and its exit
 * status. Each test writes small level files, passes their folder with --data and reads the
 * finished run back through SimRun. The board tests set the printed cells against the codes of the
 * grid, and one seed against another. The others cover refused options and broken data, the range
 * of the bot's times and the skill it plays with by default.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/LevelFiles.h"
#include "support/SimProcess.h"

namespace {

// Every cell code a level grid knows, in seven rows: the eighth row is missing from the file and
// stays open and empty.
const std::vector<std::string> kEveryCode = {
    "0 1 2 5 31 41",    "61 62 63 64 65 0", "71 72 73 74 75 0", "81 82 83 84 85 0",
    "91 92 93 94 95 0", "32 33 34 35 0 0",  "42 43 44 45 0 0",
};
// "M*" is a monster of any of the level's colours.
const std::vector<std::string> kPlaced = {
    "M* # ~ I3 C0 S0",   "M0 M1 M2 M3 M4 M*", "B0 B1 B2 B3 B4 M*", "H0 H1 H2 H3 H4 M*",
    "V0 V1 V2 V3 V4 M*", "C1 C2 C3 C4 M* M*", "S1 S2 S3 S4 M* M*", ". . . . . .",
};

// Five colours go with the five monster codes 61 to 65, which print as M0 to M4. The option tests
// below use this level too, as plain data that loads.
LevelSpec everyCodeLevel() {
    LevelSpec spec;
    spec.colors = 5;
    spec.grid = kEveryCode;
    return spec;
}

// Splits on any run of whitespace, so the extra spaces that line up the columns of kPlaced yield
// no empty tokens.
std::vector<std::string> tokens(const std::string& row) {
    std::istringstream in(row);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// The wildcard takes M0 to M4 and nothing else: "M3" passes for "M*", while "B3" or "#" fails. Any
// other pattern must equal the token exactly.
bool matches(const std::string& token, const std::string& pattern) {
    if (pattern == "M*") return token.size() == 2 && token[0] == 'M' && token[1] >= '0' && token[1] <= '4';
    return token == pattern;
}

}  // namespace

// Cells are compared by position with kPlaced. In the first row code 0 becomes a monster of a
// random colour, hence the wildcard, while 1, 2, 5, 31 and 41 must print as #, ~, I3, C0 and S0
// whatever the seed.
TEST(SimBoard, EveryCellCodeIsPrintedAsPlaced) {
    LevelFiles data(everyCodeLevel());
    const SimRun run = runSim({"--data", data.folder().string(), "--seed", "5", "--board"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.outLines().size(), 1u);
    const JsonValue report = JsonValue::parse(run.outLines()[0]);
    EXPECT_EQ(report["level"].asInt(), 1);
    EXPECT_EQ(report["seed"].asInt(), 5);
    EXPECT_EQ(report["colorNumber"].asInt(), 5);
    EXPECT_EQ(report["limitCount"].asInt(), 25);
    EXPECT_EQ(report["starTargets"].ints(), (std::vector<int>{800, 1600, 2400}));
    // The grid file is one row short, and that alone must not put a message in the log.
    EXPECT_EQ(report["log"].size(), 0u) << run.out;

    const auto rows = report["board"].strings();
    // The row and cell counts are asserted before the loops because the loops index both lists by
    // the printed board's size.
    ASSERT_EQ(rows.size(), kPlaced.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(rows[r]);
        const auto got = tokens(rows[r]);
        const auto want = tokens(kPlaced[r]);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t c = 0; c < got.size(); ++c) EXPECT_TRUE(matches(got[c], want[c])) << "cell " << r << "," << c;
    }
}

TEST(SimBoard, TheSameSeedGivesTheSameBoardByteForByte) {
    LevelSpec spec;
    spec.colors = 5;
    spec.grid = std::vector<std::string>(8, "0 0 0 0 0 0");
    LevelFiles data(spec);
    // Only the seed varies between calls, so a difference in output can come from nothing else.
    auto board = [&data](const char* seed) {
        return runSim({"--data", data.folder().string(), "--seed", seed, "--board"});
    };
    const SimRun first = board("42");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(board("42").out, first.out);
    EXPECT_NE(board("43").out, first.out);  // 48 random colours: another seed draws others
}

TEST(SimCommandLine, BadOptionsAndMissingDataStopWithStatusTwoAndOneLine) {
    LevelFiles data(everyCodeLevel());
    const std::string folder = data.folder().string();

    // Each broken folder starts as the same complete level and then gets a single fault, so a
    // refusal can be put down to that fault.
    LevelFiles noSecondTable(everyCodeLevel());
    std::filesystem::remove(noSecondTable.folder() / "LevelSetting2.txt");
    LevelFiles noGrid(everyCodeLevel());
    std::filesystem::remove(noGrid.folder() / "MapData" / "LevelData-1.txt");
    // A grid for level 2, but the settings tables only know level 1.
    LevelFiles unsetLevel(everyCodeLevel());
    unsetLevel.write("MapData/LevelData-2.txt", "0\t0\t0\t0\t0\t0\n");

    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    // Where the fault lies in an option or in the data, the rest of the command line is kept
    // valid, job included. "--seed" and "--skill" come last in their cases so that no word follows
    // to serve as the value.
    const Case cases[] = {
        {"unknown option", {"--data", folder, "--board", "--colour"}},
        {"no job", {"--data", folder}},
        {"two jobs", {"--data", folder, "--board", "--script", "-"}},
        {"option without its value", {"--data", folder, "--board", "--seed"}},
        {"level that is not a number", {"--data", folder, "--level", "seven", "--board"}},
        {"missing data folder", {"--data", folder + "/nowhere", "--board"}},
        {"missing settings table", {"--data", noSecondTable.folder().string(), "--board"}},
        {"missing grid file", {"--data", noGrid.folder().string(), "--board"}},
        {"level with no settings", {"--data", unsetLevel.folder().string(), "--level", "2", "--board"}},
        {"level with no settings, scripted", {"--data", unsetLevel.folder().string(), "--level", "2", "--script", "-"}},
        {"missing script file", {"--data", folder, "--script", folder + "/no-such-script.txt"}},
        {"unknown skill", {"--data", folder, "--autoplay", "--skill", "novice"}},
        {"skill without its value", {"--data", folder, "--autoplay", "--skill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SimRun run = runSim(c.args);
        EXPECT_EQ(run.status, 2);
        // Nothing may reach the output before the refusal, so a caller never takes part of a
        // report for a result.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.errLines().size(), 1u) << run.err;
    }
}

// The bot's pace is any finite time from none to a minute; anything else stops before a game is
// played, with one line that quotes a long value only in part.
TEST(SimCommandLine, BotTimesOutsideZeroToSixtySecondsAreRefused) {
    LevelFiles data(everyCodeLevel());
    const std::string folder = data.folder().string();
    // Three hundred nines are still a finite double, about 1e300, so a check for infinity alone
    // would let this value through.
    const std::string tooLong(300, '9');
    for (const std::string option : {"--cell-seconds", "--chain-seconds"}) {
        for (const std::string& value : {std::string("inf"), std::string("-inf"), std::string("nan"),
                                         std::string("1e300"), std::string("40000000"), std::string("60.5"),
                                         std::string("-1"), std::string("2s"), std::string(""), tooLong}) {
            SCOPED_TRACE(::testing::Message() << option << " " << value);
            const SimRun run = runSim({"--data", folder, "--autoplay", option, value});
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.out, "");
            // This has to be an assertion that stops the test, since the next line reads the first
            // error line.
            ASSERT_EQ(run.errLines().size(), 1u) << run.err;
            EXPECT_LT(run.errLines()[0].size(), 400u);
        }
        // Both ends of the range are allowed: 60 plays, while 60.5 above is refused.
        for (const char* value : {"0", "60", "0.25"}) {
            SCOPED_TRACE(::testing::Message() << option << " " << value);
            const SimRun run = runSim({"--data", folder, "--autoplay", option, value});
            EXPECT_EQ(run.status, 0) << run.err;
        }
    }
}

// Without --skill the bot plays as the expert, to the byte.
TEST(SimCommandLine, TheDefaultBotIsTheExpert) {
    LevelSpec spec;
    spec.grid = std::vector<std::string>(8, "0 0 0 0 0 0");
    spec.objectives[1] = 15;
    LevelFiles data(spec);
    // No seed is passed, so the comparisons below also rest on the default seed being the same in
    // each run.
    auto autoplay = [&data](std::vector<std::string> extra) {
        std::vector<std::string> args = {"--data", data.folder().string(), "--autoplay", "--games", "3"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runSim(args);
    };
    const SimRun plain = autoplay({});
    // Checked first because two failed runs with empty output would also compare equal.
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(autoplay({"--skill", "expert"}).out, plain.out);
    const SimRun casual = autoplay({"--skill", "casual"});
    ASSERT_EQ(casual.status, 0) << casual.err;
    // Shows that the skill option changes play at all; without this, the match with the expert
    // would prove little.
    EXPECT_NE(casual.out, plain.out);
    // The casual bot must repeat itself too, so whatever chance enters its play has to come from
    // the seed.
    EXPECT_EQ(autoplay({"--skill", "casual"}).out, casual.out);
}
