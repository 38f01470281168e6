#include "scenes/levelmap/LevelSelectScene.h"

#include <algorithm>
#include <string>

#include "platform/Engine.h"

int LevelSelectScene::NewUnlockedLevel = -1;
bool LevelSelectScene::needUpdateMoveSquirrelIcon = false;
bool LevelSelectScene::needShowPlayDialog = false;
int LevelSelectScene::QueuedLevel = 0;
int LevelSelectScene::QueuedStar = 0;

void LevelSelectScene::InitPlayDialog(Engine& engine, int level) {
    needShowPlayDialog = true;
    QueuedLevel = std::min(level, MAXLEVEL);
    QueuedStar = engine.store().getInt("LevelStar-" + std::to_string(QueuedLevel));
}

void LevelSelectScene::Reset() {
    NewUnlockedLevel = -1;
    needUpdateMoveSquirrelIcon = false;
    needShowPlayDialog = false;
    QueuedLevel = 0;
    QueuedStar = 0;
}
