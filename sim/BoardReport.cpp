#include "sim/BoardReport.h"

#include <cstdio>
#include <iostream>

#include "board/MapController.h"
#include "daily/DailyLevels.h"
#include "game/GameSceneBuilder.h"
#include "level/GameStat.h"
#include "level/GlobalData.h"
#include "platform/Engine.h"
#include "play/GameplayController.h"
#include "sim/JsonObject.h"
#include "sim/LevelLoader.h"
#include "sim/SimOptions.h"

namespace {

// What the day's puzzle is and how it was balanced, beside the board it deals.
void addDailyPuzzle(JsonObject& json, const CalendarDate& day) {
    const DailyPuzzle& puzzle = DailyLevels::Install(day);
    JsonObject daily;
    daily.add("day", day.text())
        .add("mechanics", puzzle.mechanics.Name())
        .add("candidates", puzzle.candidates)
        .add("plain", puzzle.plain)
        .add("casualGames", puzzle.games)
        .add("casualWins", puzzle.wins);
    json.addRaw("daily", daily.str());
}

}  // namespace

int runBoardReport(const SimOptions& options) {
    EngineConfig config;
    config.seed = options.seed;
    config.dataFolder = options.dataFolder;
    Engine engine(std::move(config));
    if (auto problem = loadWhatToPlay(engine, options)) {
        std::fprintf(stderr, "linklings-sim: %s\n", problem->c_str());
        return 2;
    }
    GameScene scene = buildGameScene(engine, false);
    scene.stat->SetLimit(GlobalData::LevelSetting1[options.level]);
    scene.stat->ObjectiveCount = GlobalData::LevelSetting2[options.level];
    scene.play->InitMap();

    const GameStat& stat = *scene.stat;
    JsonObject json;
    json.add("level", options.level);
    if (options.daily) addDailyPuzzle(json, *options.daily);
    json.addRaw("seed", std::to_string(options.seed))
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
