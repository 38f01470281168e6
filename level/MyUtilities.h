#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Engine;
class Log;

// Reads the game's tab-separated integer tables (level settings and level grids).
class MyUtilities {
public:
    // One row per non-empty line, each fitted to arrayLength columns. Missing values are 0, values
    // that are not a 32-bit integer are -1. A row of the wrong width is logged and read anyway.
    static std::vector<std::vector<int>> ParseFile(Engine& engine, const std::string& filename, int arrayLength);
    // The same for a text in hand. A line longer than kMaxLineBytes is logged and reads as -1s.
    static std::vector<std::vector<int>> ParseText(Log& log, std::string_view text, int arrayLength);
    static constexpr std::size_t kMaxLineBytes = 4096;

    // Optional sign, decimal digits, optional white space around them; nothing else.
    static std::optional<int> ParseInt(std::string_view field);
};
