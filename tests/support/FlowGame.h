#pragma once

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/GameSceneBuilder.h"
#include "level/GameStat.h"
#include "level/GlobalData.h"
#include "platform/GameObject.h"
#include "platform/LocalAdService.h"
#include "play/GameplayController.h"
#include "scenes/game/GameSceneController.h"
#include "scenes/levelmap/LevelSelectScene.h"
#include "sim/GameSession.h"
#include "sim/SimOptions.h"
#include "support/LevelFiles.h"

// The whole game scene with its flow, as a run of the game has it: the clip holder and the ads
// object over the local ad service, the level (number `level`, written by the test) set as
// current, the scene loaded by name, so restarts and exits load scenes as in the game.
class FlowGame {
public:
    // With a store file the saved progress is kept in it, as from one run of the game to the next.
    explicit FlowGame(const LevelSpec& spec, int level = 1, std::uint64_t seed = 1,
                      std::optional<std::filesystem::path> storeFile = std::nullopt)
        : files_(spec, level) {
        SimOptions options;
        options.storeFile = std::move(storeFile);
        options.dataFolder = files_.folder();
        options.level = level;
        options.seed = seed;
        std::string problem;
        session_ = GameSession::open(options, problem);
        if (!session_) throw std::runtime_error("cannot open the level: " + problem);
    }
    ~FlowGame() {
        session_.reset();
        GlobalData::Reset();
        LevelSelectScene::Reset();
        GameSceneController::WinStreak = 0;
    }

    GameSession& session() { return *session_; }
    Engine& engine() { return session_->engine(); }
    // The parts of the scene as it stands now: a restart builds new ones.
    GameScene scene() { return session_->scene(); }
    GameSceneController& flow() { return *scene().flow; }
    GameplayController& play() { return *scene().play; }
    GameStat& stat() { return *scene().stat; }
    LocalAdService& ads() { return *session_->ads(); }

    void frame() { session_->frame(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
    void runUntilStarted() {
        if (!session_->runUntilStarted()) throw std::runtime_error("the level did not start");
    }
    // Drag and release, one pointer step a frame, and wait until the board has settled or, when
    // the level has ended, until its end screen shows.
    void chain(const std::vector<std::pair<int, int>>& cells) {
        session_->drag(cells);
        session_->runUntilSettled();
    }

    static bool showing(const GameObject* obj) { return obj && obj->activeInHierarchy(); }
    // Frames left on the clock of a time-limited level.
    int framesLeft() { return stat().LimitCount * 60 - stat().TimeLimitCounter; }

private:
    LevelFiles files_;
    std::unique_ptr<GameSession> session_;
};
