#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/ReferenceScreen.h"

// The game's command line.
struct GameOptions {
    std::filesystem::path dataFolder;  // empty: the assets' "data" folder beside the executable
    int level = 1;
    std::optional<std::uint64_t> seed;               // default: a new board every run; 1 for scripts
    std::optional<std::filesystem::path> storeFile;  // default: in the user's data folder
    std::string scriptFile;                          // "-" for standard input; empty to play
    bool fromStart = false;  // a script's commands begin at the scene's first frame, not at play
    // A script's frames are paced at 60 a second and its sounds are played (and still recorded),
    // so that what comes out of the sound device is what a player hears.
    bool realtime = false;
    // The game begins at the start-up loading screen; the command line asks for it unless it
    // names a level to jump into.
    bool startup = false;
    bool fps = false;  // the frame rate shows in a corner
    bool fullscreen = false;
    int width = ReferenceScreen::kWidth;  // the window in screen points
    int height = ReferenceScreen::kHeight;
    bool mute = false;
    bool noMusic = false;  // the effects without the music (the mix report measures the music's share)
    bool help = false;
    bool version = false;

    bool scripted() const { return !scriptFile.empty(); }

    // Fills options from argv; on a bad command line returns the message to print.
    static std::optional<std::string> parse(int argc, char** argv, GameOptions& options);
    static const char* usage();
    static const char* versionText();
};
