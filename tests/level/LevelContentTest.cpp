/*
 * Checks the shipped level data against a set of soundness rules, then checks the rules themselves
 * on small levels built to break them. readLevels loads settings and grids through the game's own
 * readers into LevelContent values, and problemsOf runs the rules over one of these and collects
 * plain sentences; an empty list means a sound level. The readers work through the static
 * GlobalData, which readLevels resets before and after its work, so one folder's tables do not
 * leak into the next reading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "level/GlobalData.h"
#include "level/MyUtilities.h"
#include "platform/Engine.h"
#include "support/LevelFiles.h"

namespace {

constexpr int kLevels = 120;
constexpr int kRows = 8;
constexpr int kCols = 6;
// Cell codes of the grid. These and the resource ids below are separate numberings: 5 is ice in a
// grid but the score among the objectives.
constexpr int kOpen = 0, kBlocked = 1, kWater = 2, kIce = 5;
constexpr int kScore = 5, kCrystal = 6, kEgg = 7, kIceGoal = 8;
// Indexed by colour, 0 to 4, which is also the resource id of that colour's objective.
const char* const kColourNames[] = {"blue", "green", "purple", "red", "yellow"};

// One level as the game reads it: its settings as GlobalData holds them and its grid.
struct LevelContent {
    // Counted from 1, like the keys of the GlobalData maps and the names of the grid files.
    int number = 0;
    std::vector<int> limitAndStars;  // limit type, limit, three star scores, colour count
    std::vector<int> objectives;     // by resource id
    std::vector<std::vector<int>> grid;
    std::vector<std::string> gridLog;  // what the parser reported while reading the grid
};

// Crystals 31-35, shovels 41-45, and the board's fixed monsters, bombs and blitzes 61-95; the last
// digit is the colour plus one.
int colourOf(int code) {
    // 31 splits into base 3 and digit 1 and gives colour 0, blue; 95 gives colour 4, yellow. Codes
    // such as 30, 36 and 51 give -1, which callers read as having no colour.
    const int base = code / 10;
    const int digit = code % 10;
    if (code < 0 || digit < 1 || digit > 5 || (base != 3 && base != 4 && (base < 6 || base > 9))) return -1;
    return digit - 1;
}
bool isCrystal(int code) { return code / 10 == 3 && colourOf(code) >= 0; }
bool isShovel(int code) { return code / 10 == 4 && colourOf(code) >= 0; }
bool isKnown(int code) {
    return code == kOpen || code == kBlocked || code == kWater || code == kIce || colourOf(code) >= 0;
}
// Ice is not among them, so in boardProblems it ends the search of a column instead of being
// passed over.
bool isClosed(int code) { return code == kBlocked || code == kWater; }
// Cells whose first piece falls and is replaced, as an egg would be.
bool holdsFallingPiece(int code) { return code == kOpen || (code / 10 >= 6 && colourOf(code) >= 0); }

// Reads the colour count from index 5, so the level must have all six settings. With 4 colours, 65
// is reported because its colour is 4, while a cell without a colour gives -1 and stays below the
// count.
std::vector<std::string> gridProblems(const LevelContent& level) {
    std::vector<std::string> problems;
    if (level.grid.size() != kRows)
        problems.push_back("grid has " + std::to_string(level.grid.size()) + " rows, not 8");
    // Only the parser's first line is quoted, so a grid with several bad rows gives one message.
    if (!level.gridLog.empty()) problems.push_back("grid rows are not 6 codes each: " + level.gridLog.front());
    const int colours = level.limitAndStars[5];
    // The bounds come from the grid itself and not from kRows and kCols, so a grid with too few
    // rows is still checked without reading past its end.
    for (std::size_t r = 0; r < level.grid.size(); ++r)
        for (std::size_t c = 0; c < level.grid[r].size(); ++c) {
            const int code = level.grid[r][c];
            const std::string at = " at row " + std::to_string(r) + ", column " + std::to_string(c);
            if (!isKnown(code)) problems.push_back("unknown cell code " + std::to_string(code) + at);
            else if (colourOf(code) >= colours) problems.push_back("piece of a colour the level does not use" + at);
        }
    return problems;
}

// Judges the values as loaded, so the star scores have already been scaled by 0.8.
std::vector<std::string> settingProblems(const LevelContent& level) {
    std::vector<std::string> problems;
    const std::vector<int>& s = level.limitAndStars;
    if (s[0] != 0 && s[0] != 1)
        problems.push_back("limit type " + std::to_string(s[0]) + " is neither moves nor seconds");
    if (s[1] <= 0) problems.push_back("limit " + std::to_string(s[1]) + " is not positive");
    // The order is looked at only when all three are positive, so a threshold of zero gives one
    // message and not two.
    if (s[2] <= 0 || s[3] <= 0 || s[4] <= 0) problems.push_back("a star threshold is not positive");
    else if (!(s[2] < s[3] && s[3] < s[4])) problems.push_back("star thresholds are not ascending");
    if (s[5] < 3 || s[5] > 5) problems.push_back("colour count " + std::to_string(s[5]) + " is not 3 to 5");
    return problems;
}

std::vector<std::string> objectiveProblems(const LevelContent& level) {
    std::vector<std::string> problems;
    const std::vector<int>& goal = level.objectives;
    if (std::none_of(goal.begin(), goal.end(), [](int v) { return v > 0; })) problems.push_back("no objective");
    // Starts at the colour count: with 4 colours only id 4, yellow, is looked at, and with 5 none.
    // The max keeps a negative count from becoming a negative index.
    for (int colour = std::max(0, level.limitAndStars[5]); colour < 5; ++colour)
        if (goal[static_cast<std::size_t>(colour)] > 0)
            problems.push_back(std::string(kColourNames[colour]) + " objective for a colour the level does not use");
    // The score may stand beside plain colours, but not beside these three.
    if (goal[kScore] > 0 && (goal[kCrystal] > 0 || goal[kEgg] > 0 || goal[kIceGoal] > 0))
        problems.push_back("score objective together with crystals, eggs or ice");
    if (goal[kEgg] > 0 && goal[kIceGoal] > 0) problems.push_back("egg objective together with ice");
    return problems;
}

std::vector<std::string> boardProblems(const LevelContent& level) {
    std::vector<std::string> problems;
    int crystals = 0;
    int ice = 0;
    std::array<int, 5> shovels{};
    // The whole grid is counted before crystals are matched with shovels, because a shovel may lie
    // in a later row than its crystal.
    for (const auto& row : level.grid)
        for (int code : row) {
            crystals += isCrystal(code);
            ice += code == kIce;
            if (isShovel(code)) ++shovels[static_cast<std::size_t>(colourOf(code))];
        }
    const std::vector<int>& goal = level.objectives;
    // Only a shortage is a problem. Spare crystals may lie on the board, and the same goes for ice
    // below.
    if (goal[kCrystal] > crystals)
        problems.push_back("crystal objective " + std::to_string(goal[kCrystal]) + " but " + std::to_string(crystals) +
                           " crystals on the board");
    // Runs whatever the objectives are and reports each such crystal: a 31 needs at least one 41
    // somewhere on the board.
    for (const auto& row : level.grid)
        for (int code : row)
            if (isCrystal(code) && shovels[static_cast<std::size_t>(colourOf(code))] == 0)
                problems.push_back(std::string(kColourNames[colourOf(code)]) +
                                   " crystal without a shovel of its colour");
    if (goal[kIceGoal] > ice)
        problems.push_back("ice objective " + std::to_string(goal[kIceGoal]) + " but " + std::to_string(ice) +
                           " ice blocks on the board");
    if (goal[kEgg] > 0) {
        // One column with a way out is enough, so the search ends at the first that has it.
        bool reachable = false;
        for (int c = 0; c < kCols && !reachable; ++c)
            for (int r = static_cast<int>(level.grid.size()) - 1; r >= 0; --r) {
                const int code = level.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                // Closed cells at the bottom are passed over, and the lowest other cell alone
                // decides for the column. A 0 above a 2 makes the column good; a 5 at the bottom
                // rules it out, whatever lies above.
                if (isClosed(code)) continue;
                reachable = holdsFallingPiece(code);
                break;
            }
        if (!reachable) problems.push_back("egg objective but no egg can reach the bottom of a column");
    }
    return problems;
}

// A failed rule does not stop the ones after it, so the faults of a level come out together.
std::vector<std::string> problemsOf(const LevelContent& level) {
    std::vector<std::string> problems = settingProblems(level);
    for (auto rule : {gridProblems, objectiveProblems, boardProblems})
        for (std::string& problem : rule(level)) problems.push_back(std::move(problem));
    return problems;
}

// Reads `count` levels from a data folder with the game's own readers; problems of the tables
// themselves go to `problems`.
std::vector<LevelContent> readLevels(const std::filesystem::path& folder, int count,
                                     std::vector<std::string>& problems) {
    EngineConfig config;
    config.dataFolder = folder;
    Engine engine(std::move(config));
    // LoadLevelData reads nothing once data is loaded, so without this reset the tables of an
    // earlier folder would be judged.
    GlobalData::Reset();
    GlobalData::LoadLevelData(engine);
    // Takes the lines about the tables out now, so that they do not end up in the grid log of the
    // first level.
    for (const std::string& line : engine.log().takeNew()) problems.push_back("settings tables: " + line);
    std::vector<LevelContent> levels;
    for (int n = 1; n <= count; ++n) {
        // Such a level is reported and left out, so the result can be shorter than count. The
        // rules index into both settings vectors and could not run without them.
        if (!GlobalData::LevelSetting1.count(n) || !GlobalData::LevelSetting2.count(n)) {
            problems.push_back("level " + std::to_string(n) + ": no settings");
            continue;
        }
        LevelContent level;
        level.number = n;
        level.limitAndStars = GlobalData::LevelSetting1.at(n);
        level.objectives = GlobalData::LevelSetting2.at(n);
        level.grid = MyUtilities::ParseFile(engine, "MapData/LevelData-" + std::to_string(n), kCols);
        level.gridLog = engine.log().takeNew();
        levels.push_back(std::move(level));
    }
    // The loop looks only at levels 1 to count, so surplus rows in the tables show up here.
    if (static_cast<int>(GlobalData::LevelSetting1.size()) != count ||
        static_cast<int>(GlobalData::LevelSetting2.size()) != count)
        problems.push_back("settings tables do not hold exactly " + std::to_string(count) + " levels");
    GlobalData::Reset();
    return levels;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

}  // namespace

TEST(LevelContent, EveryShippedLevelIsSound) {
    std::vector<std::string> problems;
    const auto levels =
        readLevels(std::filesystem::path(LINKLINGS_TEST_DIR) / ".." / "assets" / "data", kLevels, problems);
    // EXPECT lets the test go on to the rules when a level is missing, and the last check then
    // prints the problems of all levels together.
    EXPECT_EQ(levels.size(), static_cast<std::size_t>(kLevels));
    for (const LevelContent& level : levels)
        for (const std::string& problem : problemsOf(level))
            problems.push_back("level " + std::to_string(level.number) + ": " + problem);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// Shows that the rules can fail: each faulty level must draw the message meant for it, and the
// sound ones must draw none.
TEST(LevelContent, EachRuleCatchesItsFault) {
    const std::vector<std::string> open(8, "0 0 0 0 0 0");
    // Replaces whole rows by index in a copy of the open grid, so no case changes the grid of
    // another.
    auto with = [&open](std::initializer_list<std::pair<int, const char*>> rows) {
        std::vector<std::string> grid = open;
        for (const auto& [r, text] : rows) grid[static_cast<std::size_t>(r)] = text;
        return grid;
    };
    // Four colours leave yellow unused, which the case with a yellow objective depends on.
    auto level = [](std::vector<std::string> grid, std::initializer_list<std::pair<int, int>> goals) {
        LevelSpec spec;
        spec.colors = 4;
        spec.grid = std::move(grid);
        for (const auto& [id, amount] : goals) spec.objectives[static_cast<std::size_t>(id)] = amount;
        return spec;
    };
    struct Case {
        const char* fault;
        LevelSpec spec;
        const char* reported;  // nullptr: a sound level
    };
    // The goal {0, 10}, ten blue, gives a level a valid objective, so that "no objective" is not
    // reported beside the fault under test.
    std::vector<Case> cases = {
        {"sound level", level(with({{3, "0 31 41 5 0 0"}}), {{0, 10}, {kCrystal, 1}, {kIceGoal, 1}}), nullptr},
        {"eggs falling past water", level(with({{7, "5 5 5 5 0 2"}}), {{kEgg, 2}}), nullptr},
        {"seven rows", level(std::vector<std::string>(7, "0 0 0 0 0 0"), {{0, 10}}), "rows, not 8"},
        {"a short row", level(with({{2, "0 0 0 0 0"}}), {{0, 10}}), "not 6 codes"},
        {"unknown code", level(with({{2, "0 0 3 0 0 0"}}), {{0, 10}}), "unknown cell code 3"},
        {"crystal of colour zero", level(with({{2, "0 30 41 0 0 0"}}), {{0, 10}}), "unknown cell code 30"},
        {"no objective", level(open, {}), "no objective"},
        {"colour the level lacks", level(open, {{4, 10}}), "yellow objective"},
        {"more crystals asked than placed", level(with({{3, "0 31 41 0 0 0"}}), {{kCrystal, 2}}),
         "crystal objective 2"},
        {"crystal without its shovel", level(with({{3, "0 31 42 0 0 0"}}), {{kCrystal, 1}}), "without a shovel"},
        {"more ice asked than placed", level(with({{3, "0 5 0 0 5 0"}}), {{kIceGoal, 3}}), "ice objective 3"},
        {"eggs stuck above ice", level(with({{7, "5 5 5 5 5 5"}}), {{kEgg, 2}}), "no egg can reach"},
        {"score with ice", level(with({{3, "0 5 0 0 0 0"}}), {{kScore, 5000}, {kIceGoal, 1}}),
         "score objective together"},
        {"score with eggs", level(open, {{kScore, 5000}, {kEgg, 1}}), "score objective together"},
        {"eggs with ice", level(with({{3, "0 5 0 0 0 0"}}), {{kEgg, 2}, {kIceGoal, 1}}),
         "egg objective together with ice"},
    };
    // Faults of the settings, on a level that is otherwise sound.
    const std::vector<std::tuple<const char*, std::function<void(LevelSpec&)>, const char*>> settingFaults = {
        {"limit type 2", [](LevelSpec& s) { s.limitType = 2; }, "neither moves nor seconds"},
        {"no time",
         [](LevelSpec& s) {
             s.limitType = 1;
             s.limit = 0;
         },
         "is not positive"},
        {"stars descending",
         [](LevelSpec& s) {
             s.stars = {3000, 2000, 1000};
         },
         "not ascending"},
        {"stars equal once scaled",
         [](LevelSpec& s) {
             // 1000 scales to 800 and 1001 to 800.8, which is cut to 800, so scores that rise in
             // the table are equal once loaded.
             s.stars = {1000, 1001, 2000};
         },
         "not ascending"},
        {"a star of nothing",
         [](LevelSpec& s) {
             // 1 scales to 0.8 and is cut to 0, so a positive score in the table still fails the
             // check.
             s.stars = {1, 2000, 3000};
         },
         "not positive"},
        {"two colours", [](LevelSpec& s) { s.colors = 2; }, "colour count 2"},
        {"six colours", [](LevelSpec& s) { s.colors = 6; }, "colour count 6"},
    };
    // Each change is applied to a new level with an open grid, which then joins the list above and
    // goes through the same loop.
    for (const auto& [fault, change, reported] : settingFaults) {
        Case c{fault, level(open, {{0, 10}}), reported};
        change(c.spec);
        cases.push_back(c);
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const LevelFiles files(c.spec);
        std::vector<std::string> problems;
        const auto levels = readLevels(files.folder(), 1, problems);
        // Stops the test if the level was not read, because levels[0] is used next.
        ASSERT_EQ(levels.size(), 1u);
        for (const std::string& problem : problemsOf(levels[0])) problems.push_back(problem);
        if (c.reported == nullptr) {
            EXPECT_TRUE(problems.empty()) << joined(problems);
        } else {
            // Other messages may come along; one that contains the expected words is enough.
            // Rewording a rule's message therefore means changing the table of cases too.
            const bool caught = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
                return p.find(c.reported) != std::string::npos;
            });
            EXPECT_TRUE(caught) << "expected \"" << c.reported << "\", got:\n" << joined(problems);
        }
    }
}
