#pragma once

#include <string>
#include <utility>
#include <vector>

#include "board/MapController.h"
#include "game/AudioSetup.h"
#include "game/GameSceneBuilder.h"
#include "hud/HUDController.h"
#include "level/GameStat.h"
#include "level/GlobalData.h"
#include "level/MonsterType.h"
#include "pieces/MonsterController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HeadlessAudio.h"
#include "play/GameplayController.h"
#include "sim/LevelLoader.h"
#include "support/LevelFiles.h"

// A headless game scene set up from a level written in the test, without the scene flow: the
// test starts play itself and drives it through pointer events, one per frame, as a player.
class GameFixture {
public:
    explicit GameFixture(const LevelSpec& spec, std::uint64_t seed = 1, bool sceneFlow = false)
        : files_(spec), engine_(makeConfig(files_, seed)) {
        loadLevelSettings(engine_, 1);
        // The clip holder lives for the whole run and registers when it starts.
        createAudioManager(engine_);
        engine_.runFrame();
        scene_ = buildGameScene(engine_, sceneFlow);
        if (!sceneFlow) {
            stat().SetLimit(GlobalData::LevelSetting1[1]);
            stat().ObjectiveCount = GlobalData::LevelSetting2[1];
            if (spec.board.empty()) play().InitMap();
            else setUpWithBoard(BoardModel::FromText(spec.board));
        }
    }
    ~GameFixture() { GlobalData::Reset(); }

    Engine& engine() { return engine_; }
    GameScene& scene() { return scene_; }
    MapController& board() { return *scene_.board; }
    GameplayController& play() { return *scene_.play; }
    GameStat& stat() { return *scene_.stat; }
    MonsterController* at(int row, int col) { return board().GetMonsterAtPosition(row, col); }
    std::vector<std::string> rows() { return board().Model().ToText(); }
    int score() { return stat().GetResource(5); }

    // Starts play as the scene flow would at the end of its start sequence.
    void start() {
        play().StartTheGame();
        engine_.runFrame();
    }

    Vector3 cellCentre(int row, int col) {
        return board().BoardRoot->transformPoint(MapController::CellCenter(row, col));
    }
    Vector3 screenOf(const Vector3& world) { return engine_.camera().worldToScreen(world); }

    void pressAt(const Vector3& world) {
        engine_.input().injectMouseDown(screenOf(world));
        engine_.runFrame();
    }
    void moveToPoint(const Vector3& world) {
        engine_.input().injectMouseMove(screenOf(world));
        engine_.runFrame();
    }
    void press(int row, int col) { pressAt(cellCentre(row, col)); }
    void moveTo(int row, int col) { moveToPoint(cellCentre(row, col)); }
    void release() {
        engine_.input().injectMouseUp(engine_.input().mousePosition());
        engine_.runFrame();
    }
    // A player's drag: press on the first cell, one move per frame, no release.
    void dragThrough(const std::vector<std::pair<int, int>>& cells) {
        press(cells.front().first, cells.front().second);
        for (std::size_t i = 1; i < cells.size(); ++i) moveTo(cells[i].first, cells[i].second);
    }
    // Drag, release, and let the board settle.
    void chain(const std::vector<std::pair<int, int>>& cells) {
        dragThrough(cells);
        release();
        runUntilIdle();
    }
    void runUntilIdle(int maxFrames = 60 * 60) {
        for (int i = 0; i < maxFrames && play().isOnProcess; ++i) engine_.runFrame();
    }
    void runFrame() { engine_.runFrame(); }
    void runFrames(int n) { engine_.runFrames(n); }

    std::vector<std::string> soundsPlayed() {
        std::vector<std::string> names;
        for (const auto& p : engine_.headlessAudio()->played()) names.push_back(p.clip);
        return names;
    }

private:
    // The play controller's set-up, with the test's board in place of one dealt from the grid.
    void setUpWithBoard(const BoardModel& layout) {
        board().LoadData(1);
        board().PrepareEgpool(stat().GetObjectiveResource(EGG));
        board().PlaceInitialObjects(layout);
        if (HUDController* hud = scene_.hud) {
            hud->InitStatus();
            hud->InitLimit();
            hud->InitObjectives();
        }
    }

    static EngineConfig makeConfig(const LevelFiles& files, std::uint64_t seed) {
        EngineConfig config;
        config.seed = seed;
        config.dataFolder = files.folder();
        return config;
    }

    LevelFiles files_;
    Engine engine_;
    GameScene scene_;
};
