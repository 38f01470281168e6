/*
 * Plays one game by stepping a GameSession and feeding it pointer input. Play() waits while the
 * board is busy, asks the Bot for a chain and hands it to Drag(), until the level ends or the
 * frames run out. Observe() follows each step and each pointer call, so the limit left is caught
 * as soon as the end is seen. The helpers reach the session through session_, which points to a
 * local of Play() and is valid only while that runs.
 */
#include "sim/BotGame.h"

#include <cmath>

#include "bot/Bot.h"
#include "level/GameStat.h"
#include "level/MonsterType.h"
#include "platform/Time.h"
#include "play/GameplayController.h"
#include "scenes/game/GameSceneController.h"
#include "sim/GameSession.h"
#include "sim/JsonObject.h"

namespace {

// Rounds to the nearest frame: with a step of 1/60 second, 0.11 seconds is 6.6 steps and becomes 7
// frames.
int FramesFor(double seconds) { return static_cast<int>(std::lround(seconds / Time::kHeadlessStep)); }

}  // namespace

BotGame::BotGame(const SimOptions& options, std::uint64_t seed, int maxFrames)
    : options_(options),
      seed_(seed),
      maxFrames_(maxFrames),
      framesPerCell_(std::max(1, FramesFor(options.secondsPerCell))),
      framesBetweenChains_(FramesFor(options.secondsBetweenChains)) {
    // The session is opened from this copy of the options, so it must carry this game's seed and
    // not the base seed of the run.
    options_.seed = seed;
}

std::uint64_t BotGame::Frames() const { return session_->engine().time().frameCount(); }

bool BotGame::OutOfFrames() const { return Frames() >= static_cast<std::uint64_t>(maxFrames_); }

bool BotGame::Ended() const {
    GameplayController* play = session_->scene().play;
    // A scene without a gameplay controller counts as ended, so no loop waits on it.
    return play == nullptr || play->isEnded;
}

bool BotGame::Busy() const {
    GameplayController* play = session_->scene().play;
    return play != nullptr && play->isOnProcess;
}

// The limit left is read in the frame the level ends: the victory sequence spends it on bonus
// stars only seconds later.
void BotGame::Observe() {
    // Only the first sight of the end is recorded; later calls must not overwrite the limit with
    // what the bonus stars have left.
    if (endSeen_ || !Ended()) return;
    endSeen_ = true;
    if (GameStat* stat = session_->scene().stat) limitLeft_ = stat->LimitCount;
}

void BotGame::Step() {
    session_->frame();
    Observe();
}

bool BotGame::Halted() const { return Ended() || OutOfFrames(); }

bool BotGame::Drag(const ChainPath& chain) {
    session_->pointerDown(session_->cellCentre(chain.front().first, chain.front().second));
    Observe();
    for (std::size_t i = 1; i < chain.size(); ++i) {
        // The pointer call stands for the first frame of a cell, so the count starts at 1: at 4
        // frames per cell, three steps follow it.
        for (int k = 1; k < framesPerCell_ && !Halted(); ++k) Step();
        // The chain is given up without a release, and Play() does not count it.
        if (Halted()) return false;
        session_->pointerMove(session_->cellCentre(chain[i].first, chain[i].second));
        Observe();
    }
    for (int k = 1; k < framesPerCell_ && !Halted(); ++k) Step();
    if (Halted()) return false;
    session_->pointerUp();
    Observe();
    return true;
}

std::optional<BotGame::Result> BotGame::Play(std::string& problem) {
    auto session = GameSession::open(options_, problem);
    if (!session) return std::nullopt;
    session_ = session.get();
    if (!session_->runUntilStarted()) {
        problem = "the level did not start";
        return std::nullopt;
    }
    Bot bot(seed_, options_.skill);
    Result result;
    result.level = options_.level;
    if (options_.daily) result.daily = options_.daily->text();
    result.seed = seed_;
    while (!Halted()) {
        if (Busy()) {
            Step();
            continue;
        }
        // The thinking time before a chain, cut short by the frame bound like everything else.
        for (int k = 0; k < framesBetweenChains_ && !Halted() && !Busy(); ++k) Step();
        // The board may have changed during the pause, so the loop starts over and the chain is
        // chosen only on a board at rest.
        if (Halted() || Busy()) continue;
        const GameScene scene = session_->scene();
        const ChainPath chain = bot.ChooseChain(*scene.board, *scene.stat);
        if (chain.empty()) {
            // With no chain to play, a frame still has to pass; otherwise the loop would never
            // reach the frame bound.
            Step();
            continue;
        }
        // A chain counts only if the game is at work right after the release, which shows that it
        // was accepted.
        if (Drag(chain) && Busy()) ++result.chains;
    }
    while (Ended() && !session_->endScreenShowing() && !OutOfFrames()) Step();

    const GameScene scene = session_->scene();
    // A level that ended but did not show its end screen within the bound is also out of frames,
    // and so is reported as lost even if the controller says Won.
    result.outOfFrames = !Ended() || !session_->endScreenShowing();
    result.won = !result.outOfFrames && scene.play && scene.play->result == GameplayController::Result::Won;
    result.score = scene.stat ? scene.stat->GetResource(SCORE) : 0;
    result.stars = result.won ? GameSceneController::StarRank(result.score) : 0;
    // If the end was never seen, the limit as it stands now is reported.
    result.limitLeft = endSeen_ ? limitLeft_ : (scene.stat ? scene.stat->LimitCount : 0);
    result.frames = Frames();
    result.saveFailed = session_->engine().store().saveFailed();
    session_ = nullptr;
    return result;
}

std::string BotGame::ResultJson(const Result& result) {
    JsonObject json;
    json.add("level", result.level);
    if (!result.daily.empty()) json.add("daily", result.daily);
    json.addRaw("seed", std::to_string(result.seed))
        .add("result", result.won ? "won" : "lost")
        .add("score", result.score)
        .add("stars", result.stars)
        .add("limitLeft", result.limitLeft)
        .add("chains", result.chains)
        .addRaw("frames", std::to_string(result.frames));
    return json.str();
}
