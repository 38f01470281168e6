#pragma once

#include <vector>

class Engine;
class Log;

// Reads the grid file of a level and makes it fit the board, with one log line for each thing
// it had to mend: rows beyond the board are dropped, a grid without rows (an empty or unreadable
// file) becomes a board of random monsters, and a code outside the table becomes a random
// monster. A short grid keeps its lower rows open, as the board sets them up.
class LevelGrid {
public:
    static std::vector<std::vector<int>> Load(Engine& engine, int level, int height, int width);
    // The colour of the level's first crystal in reading order, or -1 when it has none. Read
    // quietly, for a picture: what is wrong with the file is said when the board loads it.
    static int FirstCrystalColour(Engine& engine, int level, int height, int width);
    // The mending alone, on a grid already parsed with `width` columns.
    static std::vector<std::vector<int>> Fit(Log& log, int level, std::vector<std::vector<int>> grid, int height,
                                             int width);
};
