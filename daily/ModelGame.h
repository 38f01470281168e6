#pragma once

#include <array>
#include <cstdint>

#include "board/BoardModel.h"
#include "bot/BotSkill.h"
#include "level/LevelDefinition.h"
#include "platform/Random.h"

// One game of a level played by the bot on the board's model alone, without a scene: the rules
// in the order the game scene settles a chain (fall, refill, reshuffle when stuck, eggs at the
// bottom, again while eggs go), and the clock a player at the bot's pace spends on each chain. The
// game has no limit: it goes on until the goals are met, the board is stuck, or a bound is reached.
// A limit is judged afterwards, as the tuner does: the game is the same game until its limit runs
// out, so goals met after k chains are met by any limit of k moves or more.
class ModelGame {
public:
    // As the casual player of the balance report: 2 s of thinking, then 0.1 s per cell of drag.
    struct Pace {
        int thinkingFrames = 120;
        int framesPerCell = 6;
    };
    struct Bounds {
        int maxChains = 60;
        int maxFrames = 60 * 240;
    };
    struct Outcome {
        bool completed = false;
        int chains = 0;  // played, up to the one that met the goals
        // Frames the level's clock counted up to that chain's release: each chain costs the
        // thinking, one frame per cell's step and the press.
        int frames = 0;
        std::int64_t score = 0;
        BoardModel board;  // as it stood once the goals were met, for the bonus stars
    };

    ModelGame(const LevelDefinition& level, const BotSkill& skill, std::uint64_t seed, int threeStarScore, Pace pace,
              Bounds bounds);

    Outcome Play();
    // Bot decisions taken so far: what a game costs.
    int decisions() const { return decisions_; }
    // Candidate chains the bot looked at, half as many again while eggs are on the board (each
    // candidate then also lets the eggs fall): what the game cost, in units that follow the time.
    std::uint64_t work() const { return work_; }

    // The end-of-level bonus: each unit of the limit left is a star blasting the 3 x 3 cells
    // around a random cell for 300 points each, three at a time, the board settling after each
    // batch. `random` goes on from the game's own.
    static std::int64_t BonusPoints(BoardModel board, int starsLeft, Random& random);
    Random& random() { return random_; }

    // Frames a chain of `cells` costs at this pace.
    static int FramesPerChain(const Pace& pace, int cells) {
        return pace.thinkingFrames + pace.framesPerCell * cells + 1;
    }

    // After a chain: the board falls and refills, reshuffles when stuck, and does it again while
    // eggs reach the bottom; the events are added to `events`. False when no move is left.
    static bool Settle(BoardModel& board, Random& random, BoardEvents& events);

private:
    bool Completed() const;
    void Tally(const BoardEvents& events);

    LevelDefinition level_;
    BotSkill skill_;
    std::uint64_t seed_;
    int threeStarScore_;
    Pace pace_;
    Bounds bounds_;
    Random random_;
    BoardEvents events_;
    std::array<int, LevelDefinition::kObjectives> collected_{};
    std::int64_t score_ = 0;
    int decisions_ = 0;
    std::uint64_t work_ = 0;
};
