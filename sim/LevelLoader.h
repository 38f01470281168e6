#pragma once

#include <optional>
#include <string>

class CalendarDate;
class Engine;
struct SimOptions;

// Reads the level settings of a run and checks that a level can be played from them: the two
// settings tables, the level's rows in both, and its grid file. Gives the problem when it can't.
std::optional<std::string> loadLevelSettings(Engine& engine, int level);

// The same for the day's puzzle: the settings tables are read as for a level (the game's other
// scenes need them), then the day's puzzle is made and installed as the current level.
std::optional<std::string> loadDailyPuzzle(Engine& engine, const CalendarDate& day);

// The level of the options, or their day's puzzle.
std::optional<std::string> loadWhatToPlay(Engine& engine, const SimOptions& options);
