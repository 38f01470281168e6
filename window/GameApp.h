#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "window/GameOptions.h"

class GameSession;
class MixerAudio;
class SdlBackend;

// The game in a window. One call of step() is one frame: poll input, run the engine's frame, draw,
// present (and sleep out the frame on the desktop). The desktop loop calls it until the player
// closes the game; a browser calls it from its animation frame.
class GameApp {
public:
    struct Problem {
        std::string text;
        int status = 1;  // 2 for bad data, like a bad command line
    };
    struct Extras {
        bool sound = true;  // off: the recording audio stand-in, as headless (tests compare dumps)
        bool pace = true;   // off where the host paces the frames
        // Sounds decoded a slice a frame rather than on a thread (a browser has no threads).
        bool decodeInSlices = false;
    };

    static std::unique_ptr<GameApp> open(const GameOptions& options, Problem& problem);
    static std::unique_ptr<GameApp> open(const GameOptions& options, const Extras& extras, Problem& problem);
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;
    ~GameApp();

    // One frame; false once the player has closed the game.
    bool step();
    // Frames until the player closes the game; the exit status.
    int run();
    // The simulator's script commands plus "shot PATH", in exact 1/60 s frames, from the start of
    // play (or of the scene, with fromStart); the exit status.
    int runScript(std::istream& in, std::ostream& out, std::ostream& err, bool fromStart = false);

    GameSession& session() { return *session_; }
    SdlBackend& window() { return *window_; }
    const std::filesystem::path& storeFile() const { return storeFile_; }
    const std::filesystem::path& assetsFolder() const { return assets_; }
    // The sound device's mixer; null when the game plays silently.
    MixerAudio* audio() { return audio_; }
    // Pauses a level in play (its pause popup shows); nothing on other screens or an ended level.
    void pauseLevelInPlay();

private:
    GameApp() = default;

    std::unique_ptr<GameSession> session_;
    SdlBackend* window_ = nullptr;
    MixerAudio* audio_ = nullptr;
    bool firstFrameShown_ = false;
    std::filesystem::path storeFile_;
    std::filesystem::path assets_;
    bool startup_ = false;  // the run began at the start-up loading screen
};
