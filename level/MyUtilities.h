#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Engine;

// Reads the game's tab-separated integer tables (level settings and level grids).
class MyUtilities {
public:
    // One row per non-empty line, each fitted to arrayLength columns. Missing values are 0, values
    // that are not a 32-bit integer are -1. A row of the wrong width is logged and read anyway.
    static std::vector<std::vector<int>> ParseFile(Engine& engine, const std::string& filename, int arrayLength);

    // Optional sign, decimal digits, optional white space around them; nothing else.
    static std::optional<int> ParseInt(std::string_view field);
};
