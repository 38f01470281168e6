/*
 * Gives the engine a builder for each scene name, and creates the objects that stand apart from
 * those scenes: sound, ads and the frame rate display.
 */
#include "game/FrontScenes.h"

#include "game/AdsSetup.h"
#include "game/AudioSetup.h"
#include "game/GameSceneBuilder.h"
#include "game/HomeSceneBuilder.h"
#include "game/HudBuilder.h"
#include "game/LevelMapBuilder.h"
#include "game/LoadingSceneBuilder.h"
#include "game/UiElements.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LocalAdOverlay.h"
#include "platform/LocalAdService.h"
#include "platform/Text.h"
#include "scenes/front/FPSDisplay.h"

void FrontScenes::registerAll(Engine& engine) {
    engine.registerScene(kStartupScene, [](Engine& e) { buildStartupLoadingScene(e); });
    engine.registerScene("HomeScene", [](Engine& e) { buildHomeScene(e); });
    engine.registerScene("FakeLoading", [](Engine& e) { buildFakeLoadingScene(e); });
    engine.registerScene("LevelSelect", [](Engine& e) { buildLevelMapScene(e); });
    // "GameScene" is registered beside its own builder, which there runs with the scene flow and
    // popups included.
    registerGameScene(engine);
}

void FrontScenes::createRunWideObjects(Engine& engine) {
    createAudioManager(engine);
    createAdsObject(engine);
    // The cast gives null both for no ad service and for one of another kind, so the overlay is
    // made over a local service alone.
    if (dynamic_cast<LocalAdService*>(engine.ads())) LocalAdOverlay::create(engine);
}

void FrontScenes::createFpsDisplay(Engine& engine) {
    GameObject& canvas = createCanvas(engine, "FpsCanvas");
    // Without this the canvas, and the text under it, would go with the scene it was made in.
    canvas.setSurvivesSceneChange(true);
    canvas.transform().setPosition({0.0f, 0.0f, -9.5f});
    // Bottom left, above the ad banner: the HUD, the board and the pause button leave it free.
    Text& text = addUiText(engine, "FPS", canvas.transform(), {-180.0f, -334.0f}, "", kNumberSize);
    text.gameObject().addComponent<FPSDisplay>();
}
