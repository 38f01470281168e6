/*
 * Registers "LevelSelect" as a scene that only chooses a level and passes straight on to
 * "GameScene".
 */
#include "app/window/LevelMapStandIn.h"

#include "level/GlobalData.h"
#include "platform/Engine.h"
#include "scenes/levelmap/LevelSelectScene.h"

void registerLevelMapStandIn(Engine& engine) {
    engine.registerScene("LevelSelect", [](Engine& e) {
        // A queued level counts from 1 up. Clearing the flag makes the request good for one load,
        // so a later visit replays the current level.
        if (LevelSelectScene::needShowPlayDialog && LevelSelectScene::QueuedLevel >= 1) {
            LevelSelectScene::needShowPlayDialog = false;
            GlobalData::SetCurrentLevel(LevelSelectScene::QueuedLevel);
        }
        e.loadScene("GameScene");
    });
}
