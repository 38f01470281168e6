/*
 * Sets up an engine for one run, turns board cells and pointer points into input, and reports the
 * run's state as JSON. GameSession::open comes first: it builds the engine, loads the level or the
 * day's puzzle, and loads the first scene. The pointer methods hand their input over and then run
 * a frame, so the engine has processed it when they return. State is read through scene(), which
 * keeps what findScene found until the main object goes or changes, so callers ask again after a
 * frame rather than keep its pointers.
 */
#include "sim/GameSession.h"

#include <fstream>

#include "board/MapController.h"
#include "daily/DailyLevels.h"
#include "daily/DailyRecord.h"
#include "game/AdsSetup.h"
#include "game/FrontScenes.h"
#include "hud/HUDController.h"
#include "hud/ObjectiveBanner.h"
#include "level/GameStat.h"
#include "level/GlobalData.h"
#include "level/MonsterType.h"
#include "level/SavedKeyMerge.h"
#include "platform/Button.h"
#include "platform/FileKeyValueStore.h"
#include "platform/GameObject.h"
#include "platform/HeadlessAudio.h"
#include "platform/LinkOpener.h"
#include "platform/LocalAdService.h"
#include "platform/Text.h"
#include "play/ChainHint.h"
#include "play/GameplayController.h"
#include "scenes/front/FakeLoadingController.h"
#include "scenes/game/GameSceneController.h"
#include "scenes/levelmap/LevelSelectScene.h"
#include "scenes/levelmap/SelectLevel.h"
#include "sim/ButtonFinder.h"
#include "sim/JsonObject.h"
#include "sim/LevelLoader.h"
#include "sim/SimOptions.h"

namespace {

// Without a store file the engine keeps the store it was built with. With one, SavedKeyMerge's
// rule goes along to the file store.
std::unique_ptr<Engine> makeEngine(const SimOptions& options) {
    EngineConfig config;
    config.seed = options.seed;
    config.dataFolder = options.dataFolder;
    auto engine = std::make_unique<Engine>(std::move(config));
    if (options.storeFile) {
        engine->setStore(
            std::make_unique<FileKeyValueStore>(*options.storeFile, engine->log(), &SavedKeyMerge::Rule()));
    }
    return engine;
}

// The switch has no default, so a compiler can warn when a new Result is added. Playing falls out
// to the last return, which also gives the function a value on every path.
const char* resultName(GameplayController::Result result) {
    switch (result) {
    case GameplayController::Result::Won:
        return "won";
    case GameplayController::Result::Lost:
        return "lost";
    case GameplayController::Result::Playing:
        break;
    }
    return "playing";
}

// A missing label reads as an empty string, so the HUD and banner code can pass its pointers
// unchecked.
std::string textOf(const Text* text) { return text ? text->text : std::string(); }

// The stars the player sees: the victory popup's once it shows, the HUD's row (the score's rank)
// before.
int starsShown(const GameScene& s) {
    // The flow and its popup may be null and are tested in that order; the stat is read unchecked,
    // so the caller must have it.
    const int score = s.stat->GetResource(SCORE);
    const bool popupShows = s.flow && s.flow->WinPopup && s.flow->WinPopup->activeInHierarchy();
    return popupShows ? GameSceneController::PopupStars(score) : GameSceneController::StarRank(score);
}

// Where the map's background stands, which scrolls slower than the buttons.
double backgroundY(const LevelSelectScene& map) {
    return map.BackgroundContainer ? static_cast<double>(map.BackgroundContainer->transform().position().y) : 0.0;
}

// Cells as [[row, col], ...].
std::string cellList(const ChainPath& cells) {
    // The cells (1, 2) and (1, 3) give [[1, 2], [1, 3]], and an empty path gives []. The result is
    // JSON already, so it goes in through addRaw; add would quote it as a string.
    std::string list = "[";
    for (std::size_t i = 0; i < cells.size(); ++i)
        list += (i ? ", [" : "[") + std::to_string(cells[i].first) + ", " + std::to_string(cells[i].second) + "]";
    return list + "]";
}

}  // namespace

// On failure the problem is filled in and the engine is dropped with the return, before any
// run-wide object or scene was made. On success the problem is left as it was.
std::unique_ptr<GameSession> GameSession::open(const SimOptions& options, std::string& problem,
                                               const std::function<void(Engine&)>& prepare) {
    auto engine = makeEngine(options);
    // This runs before the calendar is set and the level is loaded, so a calendar set by the
    // callback is replaced when the options name a day.
    if (prepare) prepare(*engine);
    // The day asked for is today's date too, so the home screen offers that day's puzzle.
    if (options.daily) engine->setCalendar(std::make_unique<FixedCalendar>(*options.daily));
    if (auto bad = loadWhatToPlay(*engine, options)) {
        problem = *bad;
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach, hence the plain new.
    std::unique_ptr<GameSession> session(new GameSession(std::move(engine)));
    Engine& e = session->engine();
    // These are statics and outlive a session. Setting them here keeps a second session in the
    // same process from starting with the first one's map state, win streak or next scene.
    LevelSelectScene::Reset();
    GameSceneController::WinStreak = 0;
    FakeLoadingController::NextSceneName = "HomeScene";
    auto ads = makeLocalAdService(e);
    // The plain pointer is taken before the move, after which the engine owns the service. ads()
    // is therefore good only while the engine keeps this service.
    session->ads_ = ads.get();
    e.setAds(std::move(ads));
    // What the start-up and home scenes leave for the whole run.
    FrontScenes::createRunWideObjects(e);
    // The run-wide objects get a frame before the scenes are registered and one is loaded. The
    // scene then gets one frame of its own, which need not be enough for play to start:
    // runUntilStarted waits for that.
    e.runFrame();
    FrontScenes::registerAll(e);
    e.loadScene(options.fromStart ? FrontScenes::kStartupScene : "GameScene");
    e.runFrame();
    return session;
}

GameScene GameSession::scene() {
    // The kept scene is good while nothing was destroyed since it was last seen alive; after a
    // destruction its id tells whether it still lives. Only a scene on its way out is looked for
    // again, as is a missing one.
    if (scene_.main != nullptr && engine_->destructionCount() != sceneCheckedAt_) {
        // The lookup goes by id because the kept pointer may already dangle here and must not be
        // followed. Clearing the parts sends the code below to a new search, and noting the new
        // count spares later calls the lookup until something else is destroyed.
        if (engine_->findById(sceneId_) == nullptr) scene_ = {};
        sceneCheckedAt_ = engine_->destructionCount();
    }
    // A different number of components also forces a new search: parts read while the main object
    // was still being put together may have been null then. The null test comes first, as the
    // other two follow the pointer.
    if (scene_.main == nullptr || scene_.main->isMarkedForDestroy() ||
        scene_.main->components().size() != sceneComponents_) {
        scene_ = findScene();
        sceneId_ = scene_.main ? scene_.main->id() : 0;
        sceneComponents_ = scene_.main ? scene_.main->components().size() : 0;
        sceneCheckedAt_ = engine_->destructionCount();
    }
    // The banner is read again in the copy at each call, because the flow's pointer can change
    // while the main object and its component count stay the same.
    GameScene parts = scene_;
    parts.banner = parts.flow ? parts.flow->objectiveBanner : nullptr;
    return parts;
}

// Goes through the whole scene order without stopping, so when two live objects carry a
// GameplayController the later one is taken. Objects marked for destruction are passed over, which
// keeps a scene on its way out from being chosen. With no match all the parts are null.
GameScene GameSession::findScene() const {
    GameScene parts;
    GameObject* main = nullptr;
    for (GameObject* obj : engine_->sceneOrder())
        if (obj->getComponent<GameplayController>() && !obj->isMarkedForDestroy()) main = obj;
    if (!main) return parts;
    parts.main = main;
    parts.stat = main->getComponent<GameStat>();
    parts.board = main->getComponent<MapController>();
    parts.hud = main->getComponent<HUDController>();
    parts.play = main->getComponent<GameplayController>();
    parts.flow = main->getComponent<GameSceneController>();
    parts.banner = parts.flow ? parts.flow->objectiveBanner : nullptr;
    return parts;
}

// The test comes before the frame, so a level that has already started costs none. The scene is
// asked for anew each time, since it may appear or be replaced while frames run.
bool GameSession::runUntilStarted(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        GameScene s = scene();
        if (s.play && s.play->isStarted) return true;
        frame();
    }
    return false;
}

// A popup counts only when it and its parents are active. Outside the game scene the answer is
// false.
bool GameSession::endScreenShowing() {
    GameScene s = scene();
    if (!s.flow) return false;
    auto showing = [](GameObject* popup) { return popup && popup->activeInHierarchy(); };
    return showing(s.flow->WinPopup) || showing(s.flow->LosePopup);
}

// Returns nothing, so a caller that must know whether play settled or the bound ran out has to
// look at the state itself.
void GameSession::runUntilSettled(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        GameScene s = scene();
        if (!s.play) return;
        // The two cases wait for different things: after the end, an idle board is not enough,
        // because the popup may still be to come. Without a play controller there is nothing to
        // wait for.
        if (s.play->isEnded ? endScreenShowing() : !s.play->isOnProcess) return;
        frame();
    }
}

// Needs a board in the current scene, which the caller has to check. The cell's centre is local to
// the board root, whose transform turns it into the world point that the pointer methods take.
Vector3 GameSession::cellCentre(int row, int col) {
    GameScene s = scene();
    return s.board->BoardRoot->transformPoint(MapController::CellCenter(row, col));
}

// The screen point is kept because pointerUp is given none.
void GameSession::pointerDown(const Vector3& world) {
    const Vector3 screen = engine_->camera().worldToScreen(world);
    pointerScreen_ = screen;
    Button* pressed = ButtonFinder::at(*engine_, screen);
    // The object's id is kept rather than the button's pointer, as the button may be destroyed
    // before the release. 0 stands for a press that went to the game.
    pressedButton_ = pressed ? pressed->gameObject().id() : 0;
    // A press on the interface is the interface's, as in the window: the game does not see it.
    if (!pressed) engine_->input().injectMouseDown(screen);
    frame();
}

// While a button is held the game is told of no move, but the point is still updated, so sliding
// off the button before the release cancels the click.
void GameSession::pointerMove(const Vector3& world) {
    pointerScreen_ = engine_->camera().worldToScreen(world);
    if (pressedButton_ == 0) engine_->input().injectMouseMove(pointerScreen_);
    frame();
}

// The release goes where the press went: to the game's input when no button was held, otherwise to
// the button.
void GameSession::pointerUp() {
    const Vector3 screen = pointerScreen_;
    if (pressedButton_ == 0) {
        engine_->input().injectMouseUp(screen);
        frame();
        return;
    }
    Button* released = ButtonFinder::at(*engine_, screen);
    // The button is looked up again at the release point and must be the same object as at the
    // press. A release elsewhere, or after the button has gone or been covered, clicks nothing.
    if (released && released->gameObject().id() == pressedButton_) released->click();
    // Cleared even when nothing was clicked, or later moves and releases would be kept from the
    // game.
    pressedButton_ = 0;
    frame();
}

// The waits come on top of the frame each pointer call runs, so n cells take n * framesPerCell + 1
// frames: three cells at 2 take 7. A value of 1 or less adds no waits.
void GameSession::drag(const std::vector<std::pair<int, int>>& cells, int framesPerCell) {
    if (cells.empty()) return;
    pointerDown(cellCentre(cells.front().first, cells.front().second));
    for (std::size_t i = 1; i < cells.size(); ++i) {
        for (int k = 1; k < framesPerCell; ++k) frame();
        // The centre is worked out at each step, so it follows the board root should it move
        // during the drag.
        pointerMove(cellCentre(cells[i].first, cells[i].second));
    }
    for (int k = 1; k < framesPerCell; ++k) frame();
    pointerUp();
}

// Taking the links, sounds and log lines empties them for the next dump, so an extra call for a
// look changes what a script sees later. The game, map and daily keys are left out when their part
// of the run is not there.
std::string GameSession::dump() {
    JsonObject json;
    json.add("frame", static_cast<int>(engine_->time().frameCount()))
        .add("level", GlobalData::GetCurrentLevel())
        .add("scene", engine_->activeScene())
        .add("buttons", ButtonFinder::reachableNames(*engine_));
    addGameState(json);
    addMapState(json);
    addDailyState(json);

    // Texts come in scene order, from objects active along with their parents; an empty text keeps
    // its place in the list.
    std::vector<std::string> texts;
    for (GameObject* obj : engine_->sceneOrder())
        if (obj->activeInHierarchy())
            if (const Text* t = obj->getComponent<Text>()) texts.push_back(t->text);
    json.add("texts", texts);

    JsonObject store;
    for (const auto& [key, value] : engine_->store().all()) store.add(key, value);
    json.addRaw("store", store.str());
    addLinks(json);

    std::vector<std::string> sounds;
    if (HeadlessAudio* recorder = engine_->headlessAudio())  // a real sound device records nothing
        for (const auto& played : recorder->takeNew()) sounds.push_back(played.clip);
    json.add("sounds", sounds).add("log", engine_->log().takeNew());
    return json.str();
}

// Adds no key at all unless the play controller, stat and board are there; the HUD, flow, banner
// and hint may each be missing.
void GameSession::addGameState(JsonObject& json) {
    GameScene s = scene();
    if (!s.play || !s.stat || !s.board) return;
    const GameplayController& play = *s.play;
    const GameStat& stat = *s.stat;
    const BoardModel& board = s.board->Model();
    json.add("started", play.isStarted)
        .add("paused", play.isPaused)
        .add("ended", play.isEnded)
        .add("onProcess", play.isOnProcess)
        .add("limitType", stat.LimitType)
        .add("limitCount", stat.LimitCount)
        .add("timeLimitCounter", stat.TimeLimitCounter)
        .add("score", stat.GetResource(SCORE))
        .add("collected", std::vector<int>(stat.VictimCount.begin(), stat.VictimCount.end()))
        .add("objectives", stat.ObjectiveCount)
        .add("starTargets", std::vector<int>(stat.StarTarget.begin(), stat.StarTarget.end()))
        .add("stars", starsShown(s))
        .add("result", resultName(play.result))
        .add("eggPool", board.eggPool)
        .add("eggsOnBoard", board.eggsOnBoard)
        .add("board", board.ToText());

    json.addRaw("chain", cellList(play.SelectedMonsterList));
    const ChainHint* hint = s.main ? s.main->getComponent<ChainHint>() : nullptr;
    // No hint component and no hint shown both give [], so the key is there either way.
    json.addRaw("hint", cellList(hint ? hint->Shown() : ChainPath{}));

    std::vector<std::string> popups;
    if (s.flow) {
        // More than one popup can be listed, in this fixed order.
        const std::pair<GameObject*, const char*> named[] = {{s.flow->PausePopup, "pause"},
                                                             {s.flow->WinPopup, "victory"},
                                                             {s.flow->LosePopup, "failure"},
                                                             {s.flow->RatePopup, "rate"}};
        for (const auto& [popup, name] : named)
            if (popup && popup->activeInHierarchy()) popups.push_back(name);
    }
    json.add("popups", popups).add("banner", s.banner ? textOf(s.banner->ObjectiveText) : std::string());

    // Without a HUD the key holds {}, so a reader finds it in every game scene.
    JsonObject hud;
    if (s.hud)
        hud.add("level", textOf(s.hud->LevelDisplay))
            .add("limitLabel", textOf(s.hud->LimitLabel))
            .add("limitCounter", textOf(s.hud->LimitCounter))
            .add("score", s.hud->ScoreText())
            .add("stars", s.hud->currentStarCount);
    json.addRaw("hud", hud.str());
}

// The links the game opened since the previous dump (a script records them instead of opening).
void GameSession::addLinks(JsonObject& json) {
    // With a link opener of another kind the list stays empty, but the key is still written.
    std::vector<std::string> links;
    if (auto* recorder = dynamic_cast<RecordingLinkOpener*>(&engine_->links())) links = recorder->takeNew();
    json.add("links", links);
}

// The first pass gathers the map and its buttons, the second works out which are unlocked and
// where the marker stands. Nothing is written without a map in the scene.
void GameSession::addMapState(JsonObject& json) {
    const LevelSelectScene* map = nullptr;
    std::vector<const SelectLevel*> buttons;
    for (GameObject* obj : engine_->sceneOrder()) {
        if (obj->isMarkedForDestroy()) continue;
        if (const auto* m = obj->getComponent<LevelSelectScene>()) map = m;
        // This asks for the button's own active flag, so a button under an inactive parent still
        // counts.
        if (const auto* b = obj->getComponent<SelectLevel>(); b && obj->activeSelf()) buttons.push_back(b);
    }
    if (!map) return;
    std::vector<int> unlocked;
    int marker = 0;
    float nearest = 0.0f;
    const Vector3 markerAt = map->MovingIcon ? map->MovingIcon->transform().position() : Vector3{};
    for (const SelectLevel* b : buttons) {
        // IsUnlocked is asked only once the map's setup has finished; until then the list is
        // empty.
        if (LevelSelectScene::FinishedSetup && b->IsUnlocked()) unlocked.push_back(b->ID);
        // The marker stands MARKER_HEIGHT above its button, so each button is raised by that
        // before comparing. The squared distance is enough to find the nearest: 3 across and 4 up
        // give 25. Depth is left out.
        const Vector3 d = b->transform().position() + Vector3{0.0f, LevelSelectScene::MARKER_HEIGHT, 0.0f} - markerAt;
        const float distance = d.x * d.x + d.y * d.y;
        // 0 means no button has been taken yet. On equal distances the earlier one stays.
        if (marker == 0 || distance < nearest) {
            marker = b->ID;
            nearest = distance;
        }
    }
    JsonObject state;
    state.add("view", static_cast<double>(map->ViewY()))
        .add("background", backgroundY(*map))
        .add("marker", marker)
        .add("unlocked", unlocked)
        .add("starTotal", LevelSelectScene::StarCounter);
    // A showing dialog gives its level number, and none gives null, so a reader can tell them
    // apart without a reserved number.
    if (map->PlayDialogShowing()) state.add("dialog", LevelSelectScene::QueuedLevel);
    else state.addRaw("dialog", "null");
    json.addRaw("map", state.str());
}

// Once the run has made a day's puzzle: which day, its mechanics, and what the store holds of it.
void GameSession::addDailyState(JsonObject& json) {
    // A puzzle stays installed while another level is played, so "playing" compares the current
    // level as well.
    const DailyPuzzle* puzzle = DailyLevels::Installed();
    if (!puzzle) return;
    const KeyValueStore& store = engine_->store();
    JsonObject state;
    // The best score and stars belong to the puzzle's own day, while the streak is counted from
    // the calendar's today.
    state.add("day", puzzle->day.text())
        .add("mechanics", puzzle->mechanics.Name())
        .add("playing", GlobalData::GetCurrentLevel() == GlobalData::DAILY_LEVEL)
        .add("best", DailyRecord::BestScore(store, puzzle->day))
        .add("stars", DailyRecord::Stars(store, puzzle->day))
        .add("streak", DailyRecord::Streak(store, engine_->calendar().today()));
    json.addRaw("daily", state.str());
}
