#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/GameSceneBuilder.h"
#include "platform/Engine.h"
#include "platform/Vector3.h"

struct SimOptions;
class JsonObject;
class LocalAdService;

// A headless run of the game scene, as the simulator and the bot drive it: the run-wide objects
// (the clip holder, the ads object over the local ad service), the level set as current, the
// game scene loaded and started. Tools step it frame by frame and read its state.
class GameSession {
public:
    // Null with the problem in `problem` when the level cannot be played from the data. With
    // options.fromStart the run begins at the start-up loading screen instead of the level.
    // `prepare` sees the new engine before anything is built in it (a window sets its backend
    // and audio).
    static std::unique_ptr<GameSession> open(const SimOptions& options, std::string& problem,
                                             const std::function<void(Engine&)>& prepare = {});

    Engine& engine() { return *engine_; }
    // The parts of the game scene as it stands (a restart builds a new one). Found once and kept
    // while that scene lives.
    GameScene scene();
    LocalAdService* ads() { return ads_; }

    void frame() { engine_->runFrame(); }
    // Frames until play has started or the bound is reached; false when it never started.
    bool runUntilStarted(int maxFrames = 60 * 10);
    // Frames until no chain is being executed, or, once the level has ended, until its end
    // screen is showing.
    void runUntilSettled(int maxFrames = 60 * 120);
    bool endScreenShowing();

    Vector3 cellCentre(int row, int col);
    void pointerDown(const Vector3& world);
    void pointerMove(const Vector3& world);
    // A release over the button the press began on presses it, as a finger on a phone does.
    void pointerUp();
    void drag(const std::vector<std::pair<int, int>>& cells, int framesPerCell = 1);

    // The state as one JSON line; sounds and log lines are those since the previous dump.
    std::string dump();

private:
    explicit GameSession(std::unique_ptr<Engine> engine) : engine_(std::move(engine)) {}

    GameScene findScene() const;
    void addGameState(JsonObject& json);
    void addMapState(JsonObject& json);
    void addLinks(JsonObject& json);

    std::unique_ptr<Engine> engine_;
    LocalAdService* ads_ = nullptr;
    GameScene scene_;
    std::uint64_t sceneId_ = 0;
    std::size_t sceneComponents_ = 0;   // the main object's, when its parts were read
    std::uint64_t sceneCheckedAt_ = 0;  // the engine's destruction count when scene_ was last known alive
    std::uint64_t pressedButton_ = 0;   // the object of the interface button under the last press
    Vector3 pointerScreen_;
};
