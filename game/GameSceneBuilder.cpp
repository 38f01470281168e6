#include "game/GameSceneBuilder.h"

#include "board/BoardBackdrop.h"
#include "board/MapController.h"
#include "board/WaterCell.h"
#include "effects/ObjectPool.h"
#include "game/AudioSetup.h"
#include "game/HudBuilder.h"
#include "game/PieceTemplates.h"
#include "game/PopupBuilder.h"
#include "game/UiElements.h"
#include "hud/HUDController.h"
#include "level/GameStat.h"
#include "platform/BoxCollider2D.h"
#include "platform/ClipRect.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/WorldCanvas.h"
#include "play/ChainHint.h"
#include "play/ConnectPitch.h"
#include "play/GameplayController.h"
#include "play/IdleLife.h"
#include "scenes/game/GameSceneController.h"

namespace {

constexpr int kMonsterColours = 5;
constexpr const char* kFirstHintCaption = "Drag through 3 or more of the same colour";

// The water tile with its script wired to the border objects its template makes.
Template waterTileWithScript() {
    Template tile = makeWaterTileTemplate();
    auto build = tile.build;
    tile.build = [build](GameObject& obj) {
        build(obj);
        auto& cell = obj.addComponent<WaterCell>();
        auto border = [&obj](const char* name) {
            Transform* t = obj.transform().find(name);
            return t ? &t->gameObject() : nullptr;
        };
        cell.TopBorder = border("TopBorder");
        cell.LeftBorder = border("LeftBorder");
        cell.RightBorder = border("RightBorder");
        cell.BottomBorder = border("BottomBorder");
    };
    return tile;
}

// The board's pieces and their effects show only on the board and a little around it: new pieces
// come in through its top edge. The margin keeps a grown piece of the edge rows whole (a selected
// or landing piece is larger than its cell); at the sides and below nothing comes in, so the
// margin there is a whole cell.
void clipToBoard(GameObject& boardRoot) {
    constexpr float kTopMargin = 0.1f;
    const float cell = MapController::GRID_SIZE;
    const float width = cell * MapController::MAP_WIDTH;
    const float height = cell * MapController::MAP_HEIGHT;
    auto& clip = boardRoot.addComponent<ClipRect>();
    clip.left = -cell;
    clip.bottom = -height - cell;
    clip.width = width + 2.0f * cell;
    clip.height = height + cell + kTopMargin;
}

void fillPoolTemplates(ObjectPool& pool, Engine& engine) {
    pool.monsterTemplate = makePieceTemplate();
    pool.effectHolderTemplate = makeEffectHolderTemplate();
    pool.lighningLine = makeLightningBeamTemplate(engine);
    pool.explosionTemplate = makeExplosionTemplate();
    pool.bombBlastTemplate = makeBombBlastTemplate();
    pool.iceBreak1Template = makeIceBreak1Template();
    pool.iceBreak2Template = makeIceBreak2Template();
    pool.startEff = makeStarSparkleTemplate();
}

// The first hint's line of what to do, just above the board: on a canvas that stands in the world
// with the board, so it stays beside it on a screen of any shape.
GameObject& buildHintCaption(Engine& engine) {
    constexpr float kAboveBoard = 0.47f;  // world units from the board's top edge to the line's middle
    constexpr int kWidth = 440;
    GameObject& canvas = createCanvas(engine, "HintCaptionCanvas");
    canvas.addComponent<WorldCanvas>();
    const Vector3 at{0.0f, (GameSceneLayout::kBoardTop + kAboveBoard) * HudLayout::kPixelsPerUnit, 0.0f};
    Text& caption = addUiText(engine, "HintCaption", canvas.transform(), at, kFirstHintCaption, kTextSize);
    caption.wrapWidth = kWidth;
    caption.gameObject().setActive(false);
    return caption.gameObject();
}

}  // namespace

GameScene buildGameScene(Engine& engine, bool sceneFlow) {
    GameScene scene;
    engine.beginBuild();

    GameObject& backdrop = engine.createObject("Background");
    auto& sky = backdrop.addComponent<SpriteRenderer>();
    sky.sprite = engine.sprites().get("GameBackground");
    sky.sortingLayer = "Background";
    sky.coversWindow = true;

    GameObject& boardRoot = engine.createObject("Board");
    boardRoot.transform().setPosition({GameSceneLayout::kBoardLeft, GameSceneLayout::kBoardTop, 0.0f});
    clipToBoard(boardRoot);
    GameObject& starRoot = engine.createObject("BonusStars");
    starRoot.transform().setPosition({GameSceneLayout::kBoardLeft, GameSceneLayout::kBoardTop, -1.0f});
    GameObject& holder = engine.createObject("PoolHolder");

    // Touches count on the board and one cell around it.
    GameObject& touch = engine.createObject("TouchArea");
    const float cell = MapController::GRID_SIZE;
    const float width = cell * MapController::MAP_WIDTH;
    const float height = cell * MapController::MAP_HEIGHT;
    touch.transform().setPosition(
        {GameSceneLayout::kBoardLeft + width * 0.5f, GameSceneLayout::kBoardTop - height * 0.5f, 0.0f});
    scene.touchArea = &touch.addComponent<BoxCollider2D>(width + 2 * cell, height + 2 * cell);

    GameObject& main = engine.createObject("GameController");
    scene.main = &main;
    scene.stat = &main.addComponent<GameStat>();
    scene.pool = &main.addComponent<ObjectPool>();
    fillPoolTemplates(*scene.pool, engine);
    scene.pool->Holder = &holder.transform();
    addSpriteManager(main, engine);

    scene.board = &main.addComponent<MapController>();
    scene.board->waterTileTemplate = waterTileWithScript();
    scene.board->pieceTemplate = makePieceTemplate();
    scene.board->bonusStarTemplate = makeBonusStarTemplate();
    scene.board->BoardRoot = &boardRoot.transform();
    scene.board->StarRoot = &starRoot.transform();
    scene.board->objectPool = scene.pool;
    main.addComponent<BoardBackdrop>().board = scene.board;

    // Scored points rise from the board on a canvas that stands in the world, over the pieces
    // flying to the panel and under the popups.
    GameObject& points = createCanvas(engine, "PointsCanvas");
    points.addComponent<WorldCanvas>();
    points.transform().setPosition(
        {0.0f, 0.0f, HudLayout::kCanvasDepth + HudLayout::kOverFlightsDepth / HudLayout::kPixelsPerUnit});
    scene.pool->PointsCanvas = &points.transform();

    GameObject& canvas = createCanvas(engine, "Canvas");
    HudParts hud = buildHud(engine, main, canvas.transform());
    scene.hud = hud.hud;
    scene.banner = hud.banner;
    scene.failurePanel = hud.failurePanel;

    scene.play = &main.addComponent<GameplayController>();
    scene.play->TouchArea = scene.touchArea;
    auto& pitch = main.addComponent<ConnectPitch>();
    pitch.play = scene.play;
    for (int step = 0; step < kConnectSteps; ++step) pitch.steps.push_back(connectStep(step));
    auto& life = main.addComponent<IdleLife>();
    life.play = scene.play;
    life.board = scene.board;
    for (int colour = 0; colour < kMonsterColours; ++colour)
        life.BlinkSprites.push_back(engine.sprites().get("MonsterBlink-" + std::to_string(colour)));
    auto& hint = main.addComponent<ChainHint>();
    hint.play = scene.play;
    hint.glowTemplate = makeHintGlowTemplate();
    hint.beamTemplate = makeHintBeamTemplate();
    hint.Hand = &buildHintHand(engine);
    hint.Caption = &buildHintCaption(engine);
    if (sceneFlow) {
        scene.flow = &main.addComponent<GameSceneController>();
        scene.flow->objectiveBanner = hud.banner;
        buildPopups(engine, canvas.transform(), *scene.flow, hud.failurePanel);
    }

    engine.endBuild();
    return scene;
}

void registerGameScene(Engine& engine) {
    engine.registerScene("GameScene", [](Engine& e) { buildGameScene(e); });
}
