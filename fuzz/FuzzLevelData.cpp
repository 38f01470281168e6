// The level data parser and its checks: one input read as a settings table of each width and as a
// level grid. Whatever the text, the result is a level the game can play: colour counts 1-5,
// limits in range, a grid of 1 to 8 rows of 6 known codes, and no undefined behaviour on the way.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "level/CellCode.h"
#include "level/GameStat.h"
#include "level/GlobalData.h"
#include "level/LevelGrid.h"
#include "level/MyUtilities.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Log log;
    GlobalData::Reset();
    GlobalData::LoadTables(log, MyUtilities::ParseText(log, text, 7), MyUtilities::ParseText(log, text, 10));
    for (const auto& [level, settings] : GlobalData::LevelSetting1) {
        if (settings.size() != 6 || settings[5] < 1 || settings[5] > 5) __builtin_trap();
        if (settings[1] < -14 || settings[1] > GameStat::MAX_LIMIT_COUNT) __builtin_trap();
        if (level > 4) continue;  // the statistics of a few levels are enough, and keep each input quick
        GameStat stat;
        stat.SetLimit(settings);
        for (int step = 0; step < 64; ++step) stat.ReduceLimit(step % 7 == 0);
        for (const int objective : GlobalData::LevelSetting2.count(level) ? GlobalData::LevelSetting2[level] : settings)
            stat.AddResource(5, objective);
        stat.IsCompleted();
    }
    const auto grid = LevelGrid::Fit(log, 1, MyUtilities::ParseText(log, text, 6), 8, 6);
    if (grid.empty() || grid.size() > 8) __builtin_trap();  // a short grid keeps its lower rows open
    for (const auto& row : grid) {
        if (row.size() != 6) __builtin_trap();
        for (const int code : row)
            if (!CellCode::IsKnown(code)) __builtin_trap();
    }
    return 0;
}
