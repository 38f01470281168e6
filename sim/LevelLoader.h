#pragma once

#include <optional>
#include <string>

class Engine;

// Reads the level settings of a run and checks that a level can be played from them: the two
// settings tables, the level's rows in both, and its grid file. Gives the problem when it can't.
std::optional<std::string> loadLevelSettings(Engine& engine, int level);
