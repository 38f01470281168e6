#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "board/BoardModel.h"
#include "sim/SimOptions.h"

class GameSession;

// One game of a level played by the bot through the real input path: a press on the first
// cell's centre, one pointer move per further cell, a release, at the pace the options give, and
// a pause between chains. The game is over once the end screen shows, so the bonus stars are in
// the score; a game that has not ended within the frame bound stops there and counts as lost.
class BotGame {
public:
    static constexpr int kMaxFrames = 60 * 60 * 15;

    struct Result {
        int level = 0;
        std::string daily;  // the day, when the game was the day's puzzle
        std::uint64_t seed = 0;
        bool won = false;
        bool outOfFrames = false;
        int score = 0;
        int stars = 0;
        int limitLeft = 0;  // when the level ended, before bonus stars spent it
        int chains = 0;
        std::uint64_t frames = 0;
        bool saveFailed = false;  // a save of the store failed during the game
    };

    BotGame(const SimOptions& options, std::uint64_t seed, int maxFrames = kMaxFrames);

    // Empty, with the reason in `problem`, when the level cannot be played.
    std::optional<Result> Play(std::string& problem);

    static std::string ResultJson(const Result& result);

private:
    void Step();
    void Observe();
    bool Ended() const;
    bool Busy() const;
    // The level has ended or the frame bound is reached: every wait of the bot stops there.
    bool Halted() const;
    // True when the chain was released; false when the level ended during the drag.
    bool Drag(const ChainPath& chain);
    bool OutOfFrames() const;
    std::uint64_t Frames() const;

    SimOptions options_;
    std::uint64_t seed_;
    int maxFrames_;
    int framesPerCell_;
    int framesBetweenChains_;
    GameSession* session_ = nullptr;
    bool endSeen_ = false;
    int limitLeft_ = 0;
};
