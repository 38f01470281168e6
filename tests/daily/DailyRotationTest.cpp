/*
 * Holds the daily rotation to the shipped levels and checks the order in which it deals their
 * mechanics. A helper rebuilds the levels from the game's data, and the first test counts their
 * mechanics against the rotation's table. The other tests need no engine: they walk through
 * consecutive blocks and calendar days, comparing neighbours.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "daily/DailyRotation.h"
#include "daily/Mechanics.h"
#include "level/GlobalData.h"
#include "level/LevelDefinition.h"
#include "level/LevelGrid.h"
#include "platform/CalendarDate.h"
#include "platform/Engine.h"
#include "sim/DataFolder.h"

namespace {

// The shipped levels as the game reads them, each as a whole level.
std::vector<LevelDefinition> shippedLevels() {
    // GlobalData is shared static state, so it is reset before loading, to keep out rows of an
    // earlier test, and again once the levels are copied out.
    EngineConfig config;
    config.dataFolder = defaultDataFolder();
    Engine engine(std::move(config));
    GlobalData::Reset();
    GlobalData::LoadLevelData(engine);
    std::vector<LevelDefinition> levels;
    for (const auto& [number, row] : GlobalData::LevelSetting1) {
        LevelDefinition level;
        // The limit's size is not copied from the row, so limitCount keeps its default here.
        level.limitType = row[0];
        level.colourCount = row[5];
        const auto& goals = GlobalData::LevelSetting2.at(number);
        std::copy(goals.begin(), goals.end(), level.objectives.begin());
        level.grid = LevelGrid::Load(engine, number, LevelDefinition::kRows, LevelDefinition::kCols);
        levels.push_back(level);
    }
    GlobalData::Reset();
    return levels;
}

TEST(DailyRotation, ItsCombinationsAreThoseOfTheShippedLevelsAsOftenAsThey) {
    std::map<std::uint16_t, int> shipped;
    for (const LevelDefinition& level : shippedLevels()) ++shipped[Mechanics::Of(level).bits()];
    std::map<std::uint16_t, int> table;
    // Added up rather than assigned, so two rows with the same bits would still compare correctly
    // with the counted levels.
    for (const auto& row : DailyRotation::LevelCombinations()) table[row.mechanics.bits()] += row.levels;
    EXPECT_EQ(table, shipped);
}

TEST(DailyRotation, NoTwoDaysInARowPlayAlikeAcrossTheBlocksAndEachBlockDealsItsShare) {
    std::map<std::uint16_t, int> share;
    for (const auto& row : DailyRotation::LevelCombinations())
        if (!DailyRotation::IsPlain(row.mechanics)) share[row.mechanics.bits()] = row.levels;
    for (int block = 0; block < 300; ++block) {
        const std::vector<Mechanics> order = DailyRotation::Block(block);
        std::map<std::uint16_t, int> dealt;
        for (const Mechanics& m : order) ++dealt[m.bits()];
        ASSERT_EQ(dealt, share) << "block " << block;
        for (std::size_t i = 1; i < order.size(); ++i) ASSERT_FALSE(order[i] == order[i - 1]) << "block " << block;
        // Block 0 has no block before it; from block 1 on, the seam is checked as well.
        if (block > 0) {
            ASSERT_FALSE(order.front() == DailyRotation::Block(block - 1).back()) << "seam before " << block;
        }
    }
}

TEST(DailyRotation, PlainDaysAlternateAndNeverMeetTheRotationsLike) {
    const CalendarDate first = *CalendarDate::Parse("2026-11-01");
    for (int k = 0; k < 400; ++k) {
        const CalendarDate today = first.plusDays(k);
        const Mechanics plain = DailyRotation::PlainForDay(today);
        ASSERT_TRUE(DailyRotation::IsPlain(plain));
        ASSERT_FALSE(plain == DailyRotation::PlainForDay(today.plusDays(1)));
        ASSERT_FALSE(DailyRotation::IsPlain(DailyRotation::ForDay(today))) << today.text();
    }
}

}  // namespace
