/*
 * Feeds damaged level data to the loaders, the board and the simulator, and checks that play goes
 * on with values in range or stops with a clear error. Tests on the folder fixture write the data
 * by hand and call the loaders directly; others describe a level with LevelSpec and play it in
 * process through GameFixture, or write it out through LevelFiles for a separate simulator run.
 * The log is what most checks rest on, compared line by line or counted with linesWith. GlobalData
 * and the fixture's log outlive a single load, so a loop that loads again clears what it is about
 * to check.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "level/CellCode.h"
#include "level/GameStat.h"
#include "level/GlobalData.h"
#include "level/LevelGrid.h"
#include "level/MyUtilities.h"
#include "level/ObjectKind.h"
#include "platform/Log.h"
#include "platform/TextEscape.h"
#include "sim/JsonObject.h"
#include "support/DataFolderTest.h"
#include "support/GameFixture.h"
#include "support/SimProcess.h"

namespace {

// Counts lines, not occurrences: the comparison with npos adds 0 or 1 to n, so a line that holds
// the part twice still counts once.
int linesWith(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const auto& line : lines) n += line.find(part) != std::string::npos;
    return n;
}

class LevelDataTest : public DataFolderTest {};

}  // namespace

// Each settings row that no level can be played with is brought into range with one log line;
// a row that is fine stays as it is and says nothing.
TEST_F(LevelDataTest, SettingsOutOfRangeAreMendedWithALogLine) {
    // The stored star scores are 80 percent of the written ones with the fraction dropped: 1000,
    // 2000, 3000 become 800, 1600, 2400, and 1, 2, 3 become 0, 1, 2. A limit is kept down to -4
    // and becomes 0 from -5 downwards. A field that is no number reads as -1 before the range
    // checks, which is why "ten" passes as a limit while "x" fails as a colour count.
    const struct {
        const char* name;
        std::string row;  // columns 1 to 6 of "LevelSetting1": type, limit, three stars, colours
        std::vector<int> stored;
        const char* logged;  // nullptr: no log line
    } cases[] = {
        {"a sound row", "0\t20\t1000\t2000\t3000\t4", {0, 20, 800, 1600, 2400, 4}, nullptr},
        {"few moves by a negative limit", "0\t-4\t1000\t2000\t3000\t4", {0, -4, 800, 1600, 2400, 4}, nullptr},
        {"no move left", "0\t-5\t1000\t2000\t3000\t4", {0, 0, 800, 1600, 2400, 4}, "limit -5 is damaged data"},
        {"time far below zero", "1\t-2147483648\t1\t2\t3\t4", {1, 0, 0, 1, 2, 4}, "limit -2147483648 is damaged data"},
        {"limit not a number reads -1, which still plays", "1\tten\t1\t2\t3\t4", {1, -1, 0, 1, 2, 4}, nullptr},
        {"huge limit", "1\t2147483647\t1\t2\t3\t4", {1, 9999, 0, 1, 2, 4}, "limit 2147483647 is clamped to 9999"},
        {"no colour", "0\t20\t1\t2\t3\t0", {0, 20, 0, 1, 2, 1}, "colour count 0 is outside 1-5; the level uses 1"},
        {"six colours", "0\t20\t1\t2\t3\t6", {0, 20, 0, 1, 2, 5}, "colour count 6 is outside 1-5; the level uses 5"},
        {"colours not a number", "0\t20\t1\t2\t3\tx", {0, 20, 0, 1, 2, 1}, "colour count -1"},
        {"other limit type", "2\t20\t1\t2\t3\t4", {2, 20, 0, 1, 2, 4}, "limit type 2 is neither"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are static and would still hold the row of the case before. Clearing the
        // log as well lets the size check below count only the lines of this load.
        GlobalData::Reset();
        engine().log().clear();
        // The leading 1 is the number of the row. It is not stored, so the six values compared
        // below start at the limit type.
        write("LevelSetting1", "1\t" + c.row + "\n");
        write("LevelSetting2", "1\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
        GlobalData::LoadLevelData(engine());
        EXPECT_EQ(GlobalData::LevelSetting1.at(1), c.stored);
        const auto& log = engine().log().lines();
        if (c.logged == nullptr) {
            EXPECT_TRUE(log.empty()) << testing::PrintToString(log);
        } else {
            ASSERT_EQ(log.size(), 1u) << testing::PrintToString(log);
            EXPECT_NE(log[0].find(std::string("Level 1: ") + c.logged), std::string::npos) << log[0];
        }
    }
}

// Rows are taken by their position, so without a row 3 the third level gets the row numbered 4.
// The fourth row, numbered 5, is off as well, yet only the first mismatch is logged.
TEST_F(LevelDataTest, AMissingSettingsRowIsNamedWhereTheLevelsShift) {
    write("LevelSetting1", "1\t0\t20\t1\t2\t3\t4\n2\t0\t20\t1\t2\t3\t4\n4\t0\t20\t1\t2\t3\t4\n5\t0\t20\t1\t2\t3\t4\n");
    write("LevelSetting2", "7\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");  // numbered otherwise: not a numbered table
    GlobalData::LoadLevelData(engine());
    EXPECT_EQ(
        engine().log().lines(),
        (std::vector<std::string>{"LevelSetting1 row 3 is numbered 4: a row is missing or extra, and levels from 3 on "
                                  "read the row at their place"}));
}

TEST_F(LevelDataTest, LimitsAndScoresNeverWrap) {
    GameObject& holder = engine().createObject("Stat");
    GameStat& stat = holder.addComponent<GameStat>();
    // Both ends of int are tried: the largest limit must end just below INT_MAX instead of
    // wrapping to a negative count, and after forty reductions the smallest one must rest at
    // INT_MIN.
    stat.SetLimit({0, INT_MAX, 0, 0, 0, 1});
    EXPECT_EQ(stat.LimitCount, INT_MAX - 1);
    stat.SetLimit({1, INT_MIN, 0, 0, 0, 1});
    for (int i = 0; i < 40; ++i) stat.ReduceLimit(true);
    EXPECT_EQ(stat.LimitCount, INT_MIN);

    // Resource totals stop at the top: INT_MAX plus 100 would overflow an int, so the sum stays at
    // INT_MAX. The last amount, 2 to the power of 50, does not fit 32 bits by itself and is passed
    // as a 64-bit value.
    stat.AddResource(5, INT_MAX);
    stat.AddResource(5, 100);
    EXPECT_EQ(stat.GetResource(5), INT_MAX);
    stat.AddResource(5, std::int64_t{1} << 50);
    EXPECT_EQ(stat.GetResource(5), INT_MAX);
}

// A whole board of bombs goes off from one: each blast doubles the worth of what it reaches.
TEST(LevelDataSafety, ABoardOfChainedBombsScoresWithoutOverflow) {
    LevelSpec spec;
    spec.colors = 5;
    // Eight rows of six make 48 bombs. A worth of 1 passes INT_MAX after 31 doublings, so a long
    // chain has ample room to overflow a plain int.
    spec.grid = std::vector<std::string>(8, "71 72 73 74 75 71");
    GameFixture game(spec);
    game.start();
    game.board().KillMonsterAt(0, 0, -1);
    EXPECT_EQ(game.score(), INT_MAX) << "the doubled worth passes what a score holds and stays at the top";
}

TEST(LevelDataSafety, CellCodesOutsideTheTableBecomeRandomMonstersWithALogLine) {
    // Many of these codes sit right beside a known range: 30 and 36 enclose 31 to 35, and 40 and
    // 46 enclose 41 to 45. The others try single digits, a negative twin of a known code and a
    // value of three digits.
    const std::vector<int> outside = {30, 36, 37, 38, 39, 40, 46, 47, 48, 49, 3, 4, 6, 60, 66, 96, -1, 100, -31};
    LevelSpec spec;
    spec.colors = 3;
    std::string row;
    // Packs six codes to a row. The nineteen codes fill rows 0 to 2 and leave -31 in the string,
    // with a space after it.
    for (std::size_t i = 0; i < outside.size(); ++i) {
        row += std::to_string(outside[i]) + ((i % 6 == 5) ? "" : " ");
        if (i % 6 == 5) {
            spec.grid.push_back(row);
            row.clear();
        }
    }
    while (spec.grid.size() < 8) spec.grid.push_back("0 0 0 0 0 0");
    // The padding above has already put a plain row at index 3, so the leftover is written over
    // it. "-31 " and five zeros make six cells, and the grid keeps its eight rows.
    spec.grid[3] = row + "0 0 0 0 0";
    GameFixture game(spec);
    for (std::size_t i = 0; i < outside.size(); ++i) {
        // Undoes the packing: index 13, code 60, is found at row 2, column 1.
        const int r = static_cast<int>(i / 6);
        const int c = static_cast<int>(i % 6);
        SCOPED_TRACE("code " + std::to_string(outside[i]));
        const MonsterController* piece = game.at(r, c);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->ObjectID(), Monster);
        EXPECT_GE(piece->ObjectColor(), 0);
        EXPECT_LT(piece->ObjectColor(), 3);
        // The text holds both the code and its position, so a count of 1 shows that this very cell
        // was reported, and reported once.
        EXPECT_EQ(
            linesWith(game.engine().log().lines(), "Unknown cell code " + std::to_string(outside[i]) + " at row " +
                                                       std::to_string(r) + ", column " + std::to_string(c)),
            1);
    }
    // States the table independently of CellCode: 35 passes with tens digit 3 and last digit 5, 36
    // fails on its last digit and 51 on its tens digit. Division rounds toward zero, so -31 gives
    // -3 and is not taken for 31.
    for (int code = -200; code < 200; ++code) {
        const bool inTable = code == 0 || code == 1 || code == 2 || code == 5 ||
                             ((code / 10 == 3 || code / 10 == 4 || (code / 10 >= 6 && code / 10 <= 9)) &&
                              code % 10 >= 1 && code % 10 <= 5);
        EXPECT_EQ(CellCode::IsKnown(code), inTable) << code;
    }
}

TEST(LevelDataSafety, ColourCountsOutsideOneToFiveGiveOnlyRealColours) {
    for (const int colours : {0, 6, 99, -3}) {
        SCOPED_TRACE(colours);
        LevelSpec spec;
        spec.colors = colours;
        spec.grid = std::vector<std::string>(8, "0 0 0 0 0 0");
        GameFixture game(spec);
        // The bound is read from the board's model, so the pieces are checked against the count
        // the game uses and not the one written in the spec.
        const int colourCount = game.board().Model().colourCount;
        EXPECT_GE(colourCount, 1);
        EXPECT_LE(colourCount, 5);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 6; ++c) EXPECT_LT(game.at(r, c)->ObjectColor(), colourCount);
        EXPECT_EQ(linesWith(game.engine().log().lines(), "colour count"), 1);
    }
}

TEST_F(LevelDataTest, AGridWithNothingInItIsABoardOfRandomMonstersAndSaysSo) {
    // Each make function puts something without usable text at the path of the grid. The folder
    // and the device are refused with a line of their own and then count as a grid without rows,
    // so these two cases match both counts below.
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path& grid)> make;
        const char* logged;
    } cases[] = {
        {"empty file", [](const std::filesystem::path& grid) { std::ofstream{grid}; }, "Level grid 3 has no rows"},
        {"only blank lines", [](const std::filesystem::path& grid) { std::ofstream{grid} << "\r\n\n"; },
         "Level grid 3 has no rows"},
        {"folder in its place", [](const std::filesystem::path& grid) { std::filesystem::create_directory(grid); },
         "Cannot read text resource MapData/LevelData-3: not a regular file"},
        {"device in its place",
         [](const std::filesystem::path& grid) { std::filesystem::create_symlink("/dev/zero", grid); },
         "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole folder goes, because the case before may have left a directory or a link where
        // the next one needs a file. remove_all deletes a link itself, not the device it points
        // to.
        std::filesystem::remove_all(folder() / "MapData");
        std::filesystem::create_directories(folder() / "MapData");
        engine().log().clear();
        c.make(folder() / "MapData" / "LevelData-3.txt");
        const auto grid = LevelGrid::Load(engine(), 3, 8, 6);
        EXPECT_EQ(grid, std::vector<std::vector<int>>(8, std::vector<int>(6, CellCode::RANDOM_MONSTER)));
        EXPECT_EQ(linesWith(engine().log().lines(), c.logged), 1) << testing::PrintToString(engine().log().lines());
        EXPECT_EQ(linesWith(engine().log().lines(), "has no rows"), 1);
    }
}

TEST_F(LevelDataTest, LevelTextIsBoundedInLineAndSize) {
    Log log;
    // One byte over the bound. The long line keeps its place as a row of -1 values, so the rows
    // after it do not move up: {3, 4} is still the third.
    const std::string longLine(MyUtilities::kMaxLineBytes + 1, '7');
    EXPECT_EQ(MyUtilities::ParseText(log, "1\t2\n" + longLine + "\n3\t4\n", 2),
              (std::vector<std::vector<int>>{{1, 2}, {-1, -1}, {3, 4}}));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Line 2 is longer than 4096 bytes; its values read as -1"}));

    // A byte-order mark from an editor does not spoil the first value.
    log.clear();
    // The literal is split after \xBF because a hex escape runs on for as long as hex digits
    // follow and would swallow the 5.
    EXPECT_EQ(MyUtilities::ParseText(log,
                                     "\xEF\xBB\xBF"
                                     "5\t6\n",
                                     2),
              (std::vector<std::vector<int>>{{5, 6}}));
    EXPECT_TRUE(log.lines().empty());

    // One byte over the size bound. loadText then returns nullopt and leaves the reason in
    // problem.
    std::ofstream(folder() / "Big.txt") << std::string(Resources::kMaxTextBytes + 1, '0');
    std::string problem;
    EXPECT_EQ(engine().resources().loadText("Big", &problem), std::nullopt);
    EXPECT_EQ(problem, "larger than 1 MiB");
}

TEST(LevelDataSafety, AnEndlessScriptLineIsAClearErrorNotAnEndlessRead) {
    LevelSpec spec;
    spec.grid = std::vector<std::string>(8, "0 0 0 0 0 0");
    LevelFiles data(spec);
    const auto endless = data.folder() / "endless.txt";
    // /dev/zero gives zero bytes without end and without a line break, so a reader that waits for
    // the end of the line would not return. Here the refusal comes from the bound on the line, not
    // from the kind of file.
    std::filesystem::create_symlink("/dev/zero", endless);
    const SimRun run = runSim({"--data", data.folder().string(), "--script", endless.string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "linklings-sim: line 1: longer than 4096 bytes\n");
}

TEST(LevelDataSafety, ErrorMessagesShowControlBytesEscaped) {
    LevelSpec spec;
    spec.grid = std::vector<std::string>(8, "0 0 0 0 0 0");
    LevelFiles data(spec);
    const auto script = data.folder() / "bad.txt";
    std::ofstream(script, std::ios::binary) << "dump\n\x1b]0;owned\x07 \x1b[2J\xff\n";
    const SimRun run = runSim({"--data", data.folder().string(), "--script", script.string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "linklings-sim: line 2: cannot run \"\\x1b]0;owned\\x07 \\x1b[2J\\xff\"\n");
}

TEST(LevelDataSafety, TextIsEscapedForTheTerminalAndForJson) {
    const struct {
        const char* name;
        std::string raw;
        std::string printable;
        std::string json;
    } cases[] = {
        {"plain", "LevelStar-1", "LevelStar-1", "\"LevelStar-1\""},
        {"UTF-8 stays", "Ni\xC3\xB1o \xE2\x98\x85", "Ni\xC3\xB1o \xE2\x98\x85", "\"Ni\xC3\xB1o \xE2\x98\x85\""},
        {"stray bytes",
         "a\xFF\xFE"
         "b",
         "a\\xff\\xfeb", "\"a\\u00ff\\u00feb\""},
        {"cut-off sequence", "x\xE2\x98", "x\\xe2\\x98", "\"x\\u00e2\\u0098\""},
        {"overlong slash", "\xC0\xAF", "\\xc0\\xaf", "\"\\u00c0\\u00af\""},
        {"surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80", "\"\\u00ed\\u00a0\\u0080\""},
        {"controls", "a\x1b[2J\x7f\r", "a\\x1b[2J\\x7f\\x0d", "\"a\\u001b[2J\x7f\\r\""},
        {"C1 control",
         "\xC2\x9B"
         "31m",
         "\\xc2\\x9b31m",
         "\"\xC2\x9B"
         "31m\""},
        {"backslash", "a\\b", "a\\\\b", "\"a\\\\b\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextEscape::Printable(c.raw), c.printable);
        EXPECT_EQ(JsonObject::quote(c.raw), c.json);
    }
}

TEST(LevelDataSafety, TheSimulatorsBoardReportShowsWhatWasMended) {
    LevelSpec spec;
    spec.colors = 9;
    spec.limit = -30;
    spec.grid = std::vector<std::string>(8, "0 0 0 0 0 0");
    // Row 2, column 1, both counted from zero as in the log line expected below.
    spec.grid[2] = "0 36 0 0 0 0";
    LevelFiles data(spec);
    const SimRun run = runSim({"--data", data.folder().string(), "--board"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto log = run.dumps().at(0)["log"].strings();
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Level 1: limit -30 is damaged data; the level gets only its allowance",
                       "Level 1: colour count 9 is outside 1-5; the level uses 5",
                       "Unknown cell code 36 at row 2, column 1: placed a random monster",
                   }));
    // The limit of -30 is stored as 0, so the 5 is the allowance alone. It also explains the
    // border in the settings test: -4 and 5 leave one move, -5 and 5 leave none.
    EXPECT_EQ(run.dumps().at(0)["limitCount"].asInt(), 5);
}

TEST(LevelDataSafety, TheSimulatorNamesALevelFileItCannotRead) {
    LevelSpec spec;
    spec.grid = std::vector<std::string>(8, "0 0 0 0 0 0");
    LevelFiles data(spec);
    const auto grid = data.folder() / "MapData" / "LevelData-1.txt";
    // A directory takes the place of the grid file that LevelFiles wrote. LevelGrid::Load answers
    // this with a random board and a log line, but the simulator stops with status 2 and names the
    // full path.
    std::filesystem::remove(grid);
    std::filesystem::create_directory(grid);
    const SimRun run = runSim({"--data", data.folder().string(), "--board"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "linklings-sim: cannot read " + grid.string() + ": not a regular file\n");
}
