/*
 * Checks the rules for daily levels from both sides. Levels made by DailyLayout::Make must pass
 * Playable and show exactly the mechanics they were asked for, while hand-written boards that each
 * carry a named fault must be refused. The boards come from levelOf, which turns rows of cell
 * codes and a set of goals into a LevelDefinition that Playable judges without any game being run.
 */
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "daily/DailyLayout.h"
#include "daily/DailyRotation.h"
#include "daily/Mechanics.h"
#include "level/LevelDefinition.h"
#include "level/MonsterType.h"
#include "platform/Random.h"

namespace {

// A level from 8 rows of 6 cell codes, four colours, with the given goals.
LevelDefinition levelOf(const std::vector<std::string>& rows, std::array<int, 9> goals) {
    LevelDefinition level;
    // Four colours put goal slots 0 to 3 in play, and the case with a goal of 9 in slot 4 depends
    // on that.
    level.colourCount = 4;
    level.objectives = goals;
    for (int r = 0; r < LevelDefinition::kRows; ++r) {
        std::istringstream codes(rows[static_cast<std::size_t>(r)]);
        for (int c = 0; c < LevelDefinition::kCols; ++c) codes >> level.code(r, c);
    }
    return level;
}

// A goal's slot decides its kind: the colours come first, then slot 5 is score, 6 crystals, 7 eggs
// and 8 ice.
constexpr std::array<int, 9> kBlue{10, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<int, 9> kOneCrystal{0, 0, 0, 0, 0, 0, 1, 0, 0};
constexpr std::array<int, 9> kOneIce{0, 0, 0, 0, 0, 0, 0, 0, 1};
constexpr std::array<int, 9> kTwoIce{0, 0, 0, 0, 0, 0, 0, 0, 2};
constexpr std::array<int, 9> kTwoEggs{0, 0, 0, 0, 0, 0, 0, 2, 0};
const std::string kOpen = "0 0 0 0 0 0";

TEST(DailyLayout, EveryCombinationOfTheLevelsIsMadeWithExactlyItsMechanicsAndPlayable) {
    // The fixed seed repeats the same run each time. One generator serves the whole loop, so a
    // failing level is reproduced by running the loop from its start, not by making that level
    // alone.
    Random random(2026);
    for (const auto& row : DailyRotation::LevelCombinations())
        for (const int goalPercent : {25, 100, 400}) {
            const LevelDefinition level = DailyLayout::Make(row.mechanics, random, goalPercent);
            EXPECT_EQ(Mechanics::Of(level).Name(), row.mechanics.Name()) << goalPercent << "%\n" << level.Text();
            EXPECT_TRUE(DailyLayout::Playable(level)) << row.mechanics.Name() << " " << goalPercent << "%\n"
                                                      << level.Text();
        }
}

// Playable answers only yes or no, so the fault text is just the failure message. A new case
// should break one rule alone, or it may be refused for another reason than the one it names.
struct BrokenCase {
    const char* fault;
    LevelDefinition level;
};

class DailyLayoutRules : public testing::TestWithParam<BrokenCase> {};

TEST_P(DailyLayoutRules, ALevelThatCannotBePlayedAsAskedIsRefused) {
    EXPECT_FALSE(DailyLayout::Playable(GetParam().level)) << GetParam().fault;
}

// In these boards 1 is a closed cell, 5 ice, 31 a crystal, 41 its shovel and 42 a shovel of
// another colour. The first case closes 6 + 6 + 1 = 13 cells. Tests are named by index because the
// fault texts hold spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Faults, DailyLayoutRules,
    testing::Values(
        BrokenCase{"thirteen closed cells",
                   levelOf({"1 1 1 1 1 1", "1 1 1 1 1 1", "1 0 0 0 0 0", kOpen, kOpen, kOpen, kOpen, kOpen}, kBlue)},
        BrokenCase{"a crystal without a shovel of its colour",
                   levelOf({kOpen, "0 31 42 0 0 0", kOpen, kOpen, kOpen, kOpen, kOpen, kOpen}, kOneCrystal)},
        BrokenCase{
            "a crystal two cells from its shovel with ice between",
            levelOf({kOpen, "5 5 5 5 0 0", "5 31 5 41 5 0", "5 5 5 5 0 0", kOpen, kOpen, kOpen, kOpen}, kOneCrystal)},
        BrokenCase{
            "two crystals sharing one shovel",
            levelOf({kOpen, "0 31 41 31 0 0", kOpen, kOpen, kOpen, kOpen, kOpen, kOpen}, {0, 0, 0, 0, 0, 0, 2, 0, 0})},
        BrokenCase{"ice walled in by closed cells",
                   levelOf({"0 1 0 0 0 0", "1 5 1 0 0 0", "0 1 0 0 0 0", kOpen, kOpen, kOpen, kOpen, kOpen}, kOneIce)},
        BrokenCase{"an ice goal beyond the ice on the board",
                   levelOf({kOpen, "0 5 0 0 0 0", kOpen, kOpen, kOpen, kOpen, kOpen, kOpen}, kTwoIce)},
        BrokenCase{"eggs that no column brings to the bottom",
                   levelOf({kOpen, kOpen, kOpen, kOpen, kOpen, kOpen, kOpen, "5 5 5 5 5 5"}, kTwoEggs)},
        BrokenCase{"a goal of a colour not in play",
                   levelOf({kOpen, kOpen, kOpen, kOpen, kOpen, kOpen, kOpen, kOpen}, {0, 0, 0, 0, 9, 0, 0, 0, 0})},
        BrokenCase{"a score goal beside an egg goal",
                   levelOf({kOpen, kOpen, kOpen, kOpen, kOpen, kOpen, kOpen, kOpen}, {0, 0, 0, 0, 0, 9000, 0, 2, 0})},
        BrokenCase{"no goal at all", levelOf({kOpen, kOpen, kOpen, kOpen, kOpen, kOpen, kOpen, kOpen}, {})}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return "Case" + std::to_string(info.index); });

// The counterpart of the refused case with ice between: the boards differ only in the cell between
// 31 and 41, here 0 instead of 5, so that cell alone decides.
TEST(DailyLayout, ACrystalOneCellFromItsShovelWithAnOpenCellBetweenIsPlayable) {
    EXPECT_TRUE(DailyLayout::Playable(
        levelOf({kOpen, "5 5 5 5 0 0", "5 31 0 41 5 0", "5 5 5 5 0 0", kOpen, kOpen, kOpen, kOpen}, kOneCrystal)));
}

}  // namespace
