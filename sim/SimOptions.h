#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "bot/BotSkill.h"
#include "platform/CalendarDate.h"

// The simulator's command line.
struct SimOptions {
    enum class Mode { None, Board, Script, Autoplay };

    Mode mode = Mode::None;
    std::filesystem::path dataFolder;
    int level = 1;
    // The day whose puzzle is played instead of a level (its level number is the daily one).
    std::optional<CalendarDate> daily;
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> storeFile;
    std::string scriptFile;  // "-" for standard input
    bool fromStart = false;  // the script begins at the start-up loading screen
    int games = 1;
    double secondsPerCell = 0.1;
    double secondsBetweenChains = 0.5;
    BotSkill skill;

    // The pace of the bot: any finite time from none to a minute.
    static constexpr double kMaxSeconds = 60.0;

    // Fills options from argv; on a bad command line returns the message to print.
    static std::optional<std::string> parse(int argc, char** argv, SimOptions& options);
    static const char* usage();
};
