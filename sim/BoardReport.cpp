/*
 * Prints a level's starting board, limit and targets without playing a frame. The order matters:
 * the level settings are loaded first, the scene's stat then takes its limit and objective count
 * from them, and InitMap() runs before anything is reported.
 */
#include "sim/BoardReport.h"

#include <cstdio>
#include <iostream>

#include "board/MapController.h"
#include "game/GameSceneBuilder.h"
#include "level/GameStat.h"
#include "level/GlobalData.h"
#include "platform/Engine.h"
#include "play/GameplayController.h"
#include "sim/JsonObject.h"
#include "sim/LevelLoader.h"
#include "sim/SimOptions.h"

int runBoardReport(const SimOptions& options) {
    EngineConfig config;
    config.seed = options.seed;
    config.dataFolder = options.dataFolder;
    Engine engine(std::move(config));
    // A returned text is the reason for failure. It is printed before any scene is built, and
    // standard output stays empty.
    if (auto problem = loadLevelSettings(engine, options.level)) {
        std::fprintf(stderr, "linklings-sim: %s\n", problem->c_str());
        return 2;
    }
    GameScene scene = buildGameScene(engine, false);
    scene.stat->SetLimit(GlobalData::LevelSetting1[options.level]);
    scene.stat->ObjectiveCount = GlobalData::LevelSetting2[options.level];
    scene.play->InitMap();

    // A reference, not a copy, so the report shows the values as they stand after InitMap().
    const GameStat& stat = *scene.stat;
    JsonObject json;
    json.add("level", options.level)
        .addRaw("seed", std::to_string(options.seed))
        .add("colorNumber", scene.board->Model().colourCount)
        .add("limitType", stat.LimitType)
        .add("limitCount", stat.LimitCount)
        .add("starTargets", std::vector<int>(stat.StarTarget.begin(), stat.StarTarget.end()))
        .add("objectives", stat.ObjectiveCount)
        .add("board", scene.board->Model().ToText())
        .add("log", engine.log().lines());
    std::cout << json.str() << '\n';
    return 0;
}
