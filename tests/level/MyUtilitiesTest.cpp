/*
 * Pins down the text format of the level tables by writing small files into the test's data folder
 * and parsing them with ParseFile. Fields are split at tabs only; a field that is missing stays 0,
 * while one that is present but unreadable becomes -1. A row with too few or too many fields is
 * still returned at the asked width, with a log line that gives its number.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "level/MyUtilities.h"
#include "platform/Engine.h"
#include "support/DataFolderTest.h"

namespace {

// A data folder of its own for each test, removed afterwards.
class ParseFileTest : public DataFolderTest {};

// One text, the width to parse it with, and the exact rows and log lines expected; an empty log
// means that the parser must stay silent.
struct ParseCase {
    const char* label;
    std::string text;
    int width;
    std::vector<std::vector<int>> rows;
    std::vector<std::string> log;
};

// Compared as whole lines, so the spelling must match the logged text letter for letter. The
// number counts non-empty lines only.
const std::string kBadLine1 = "Misforned input on line 1";
const std::string kBadLine2 = "Misforned input on line 2";

}  // namespace

TEST_F(ParseFileTest, ReadsRowsFieldsAndValuesAsTheFormatSays) {
    const std::vector<ParseCase> cases = {
        {"CR LF, blank line, LF", "1\t2\t3\r\n\r\n4\t5\t6\n", 3, {{1, 2, 3}, {4, 5, 6}}, {}},
        {"short row keeps zeros", "7\t8", 3, {{7, 8, 0}}, {kBadLine1}},
        {"empty and letter fields", "1\t\tx\t4", 4, {{1, -1, -1, 4}}, {}},
        {"white space around a number", " 12 \t-3", 2, {{12, -3}}, {}},
        {"long row is cut", "5\t6\t7\t8", 2, {{5, 6}}, {kBadLine1}},
        {"only spaces is a row", "   ", 2, {{-1, 0}}, {kBadLine1}},
        {"leading blank lines do not count", "\n\r\n\n7\t8\n1\t2\t3", 2, {{7, 8}, {1, 2}}, {kBadLine2}},
        {"bare CR line ends", "1\t2\r3\t4\r", 2, {{1, 2}, {3, 4}}, {}},
        {"trailing tab is an empty last field", "1\t2\t", 2, {{1, 2}}, {kBadLine1}},
        {"spaces and commas do not separate", "1 2\t3,4", 2, {{-1, -1}}, {}},
        {"no non-empty line", "\r\n\n\r", 3, {}, {}},
        {"empty text", "", 3, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        write("Table", c.text);
        engine().log().clear();
        EXPECT_EQ(MyUtilities::ParseFile(engine(), "Table", c.width), c.rows);
        EXPECT_EQ(engine().log().lines(), c.log);
    }
}

TEST_F(ParseFileTest, NumbersOutsideThirtyTwoBitsOrNotPlainDecimalReadAsMinusOne) {
    // The values step over both ends of int: 2147483647 is kept and 2147483648 reads as -1, and
    // likewise -2147483648 and -2147483649. A leading plus is accepted.
    write("Values", "+5\t-0\t2147483647\t-2147483648\t2147483648\t-2147483649\t1.5\t0x1\t-\t99999999999999999999999");
    const auto rows = MyUtilities::ParseFile(engine(), "Values", 10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (std::vector<int>{5, 0, INT_MAX, INT_MIN, -1, -1, -1, -1, -1, -1}));
}

TEST_F(ParseFileTest, MissingResourceLogsItsNameAndGivesNoRows) {
    // A missing file is no failure for the caller: it gets an empty table.
    EXPECT_TRUE(MyUtilities::ParseFile(engine(), "MapData/LevelData-999", 6).empty());
    ASSERT_EQ(engine().log().lines().size(), 1u);
    EXPECT_NE(engine().log().lines()[0].find("MapData/LevelData-999"), std::string::npos);
}

TEST_F(ParseFileTest, ReadsFromSubfoldersOfTheDataFolder) {
    std::filesystem::create_directories(folder() / "MapData");
    write("MapData/LevelData-7", "0\t1\t2\t5\t33\t41\n");
    EXPECT_EQ(MyUtilities::ParseFile(engine(), "MapData/LevelData-7", 6),
              (std::vector<std::vector<int>>{{0, 1, 2, 5, 33, 41}}));
}
