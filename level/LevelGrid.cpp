/*
 * Turns a level's grid file into rows of cell codes for the board. Load parses the file into
 * integers through MyUtilities and hands them to Fit, which settles the row count before it checks
 * the codes. FirstCrystalColour parses the same file without going through Fit, so it applies the
 * height limit and the known-code test itself.
 */
#include "level/LevelGrid.h"

#include <string>

#include "level/CellCode.h"
#include "level/MyUtilities.h"
#include "platform/Engine.h"
#include "platform/Log.h"

std::vector<std::vector<int>> LevelGrid::Load(Engine& engine, int level, int height, int width) {
    return Fit(engine.log(), level, MyUtilities::ParseFile(engine, "MapData/LevelData-" + std::to_string(level), width),
               height, width);
}

int LevelGrid::FirstCrystalColour(Engine& engine, int level, int height, int width) {
    const auto text = engine.resources().loadText("MapData/LevelData-" + std::to_string(level));
    if (!text) return -1;
    // The parser must have a log to write to; this local one keeps its messages out of the
    // engine's log.
    Log quiet;
    const auto grid = MyUtilities::ParseText(quiet, *text, width);
    // The units digit of a crystal code is its colour plus one, so a units digit of 3 gives colour
    // 2.
    for (std::size_t r = 0; r < grid.size() && static_cast<int>(r) < height; ++r)
        for (const int code : grid[r])
            if (CellCode::IsKnown(code) && code / 10 == CellCode::CRYSTAL_TENS) return code % 10 - 1;
    return -1;
}

std::vector<std::vector<int>> LevelGrid::Fit(Log& log, int level, std::vector<std::vector<int>> grid, int height,
                                             int width) {
    const std::string name = "Level grid " + std::to_string(level);
    const auto rows = static_cast<int>(grid.size());
    if (rows > height) {
        log.write(name + " has " + std::to_string(rows) + " rows; the rows after row " + std::to_string(height) +
                  " are ignored");
        grid.resize(static_cast<std::size_t>(height));
    } else if (rows == 0) {
        // Short grids leave their lower rows open for the refill; with no row at all there would
        // be nothing to play.
        log.write(name + " has no rows; the board is random monsters");
        grid.resize(static_cast<std::size_t>(height),
                    std::vector<int>(static_cast<std::size_t>(width), CellCode::RANDOM_MONSTER));
    }
    for (std::size_t r = 0; r < grid.size(); ++r)
        for (std::size_t c = 0; c < grid[r].size(); ++c) {
            int& code = grid[r][c];
            if (CellCode::IsKnown(code)) continue;
            log.write("Unknown cell code " + std::to_string(code) + " at row " + std::to_string(r) + ", column " +
                      std::to_string(c) + ": placed a random monster");
            code = CellCode::RANDOM_MONSTER;
        }
    return grid;
}
