#pragma once

class BoxCollider2D;
class Engine;
class GameObject;
class GameSceneController;
class GameStat;
class GameplayController;
class HUDController;
class MapController;
class ObjectPool;
class ObjectiveBanner;
class ObjectiveController;

// Handles to the parts of a built game scene, for tools and tests.
struct GameScene {
    GameObject* main = nullptr;
    GameStat* stat = nullptr;
    ObjectPool* pool = nullptr;
    MapController* board = nullptr;
    HUDController* hud = nullptr;
    GameplayController* play = nullptr;
    GameSceneController* flow = nullptr;
    ObjectiveBanner* banner = nullptr;
    ObjectiveController* failurePanel = nullptr;
    BoxCollider2D* touchArea = nullptr;
};

// The game scene's layout: the board is centred low on the portrait screen, the HUD above it.
struct GameSceneLayout {
    static constexpr float kBoardLeft = -2.22f;  // 6 cells of 0.74, centred
    static constexpr float kBoardTop = 2.46f;
};

// Builds the game scene in the engine: the main object with its scripts, the board and star
// roots, the pool's templates and holder, the HUD and its panels, the popups. With sceneFlow
// false the scene controller is left out, so a test drives the play controller itself.
GameScene buildGameScene(Engine& engine, bool sceneFlow = true);

// Registers "GameScene" so that loading it by name builds it.
void registerGameScene(Engine& engine);
