#include "game/LevelMapBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "audio/DucksMusic.h"
#include "game/AnimationClips.h"
#include "game/FrontUi.h"
#include "game/HudBuilder.h"
#include "game/UiElements.h"
#include "level/GameStat.h"
#include "pieces/MovingQueue.h"
#include "platform/Animator.h"
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/WorldCanvas.h"
#include "scenes/levelmap/LevelSelectScene.h"
#include "scenes/levelmap/LevelSelectSetup.h"
#include "scenes/levelmap/MapScroller.h"
#include "scenes/levelmap/SelectLevel.h"

namespace {

constexpr float kPixelsPerUnit = HudLayout::kPixelsPerUnit;
// Depths in reference pixels under the camera: the level numbers, then the screen's own controls,
// then the dialog in front of both.
constexpr float kHudDepth = -40.0f;
constexpr float kDialogDepth = -80.0f;
constexpr float kHudBarY = 355.0f;

Vector3 toPixels(const Vector3& world) { return {world.x * kPixelsPerUnit, world.y * kPixelsPerUnit, 0.0f}; }

SpriteRenderer& addSprite(Engine& engine, const std::string& name, Transform* parent, Vector3 localPosition,
                          const std::string& sprite, const char* layer, int order) {
    GameObject& obj = engine.createObject(name, parent);
    obj.transform().setLocalPosition(localPosition);
    auto& renderer = obj.addComponent<SpriteRenderer>();
    renderer.sprite = engine.sprites().get(sprite);
    renderer.sortingLayer = layer;
    renderer.sortingOrder = order;
    return renderer;
}

// Half of a broken lock, flying off a newly opened button; it removes itself as it ends.
Template lockShardTemplate(bool left) {
    return {left ? "LockShardLeft" : "LockShardRight", [left](GameObject& shard) {
                auto& renderer = shard.addComponent<SpriteRenderer>();
                renderer.sprite = shard.engine().sprites().get(left ? "LockShard-0" : "LockShard-1");
                renderer.sortingLayer = "Board";
                renderer.sortingOrder = 3;
                shard.addComponent<Animator>().addClip(
                    AnimationClips::LockShard(left, [](GameObject& obj) { obj.engine().destroy(obj); }));
            }};
}

// The rays behind a newly opened button.
Template openedBurstTemplate() {
    return {"OpenedBurst", [](GameObject& burst) {
                auto& renderer = burst.addComponent<SpriteRenderer>();
                renderer.sprite = burst.engine().sprites().get("StarBurst");
                renderer.sortingLayer = "Board";
                renderer.sortingOrder = -1;
                burst.addComponent<Animator>().addClip(
                    AnimationClips::StarBurst([](GameObject& obj) { obj.engine().destroy(obj); }));
            }};
}

void buildBackground(Engine& engine, LevelSelectScene& map, Transform& world) {
    GameObject& background = engine.createObject("BackgroundContainer", &world);
    for (int i = 0; i < LevelMapLayout::kBackgroundTiles; ++i) {
        const float y = LevelMapLayout::kBackgroundTileHeight * static_cast<float>(i);
        // The tiles are wide: they cover the window's width, whatever its shape, unstretched.
        addSprite(engine, "MapBackground-" + std::to_string(i), &background.transform(), {0.0f, y, 0.0f},
                  "MapBackground-" + std::to_string(i), "Background", 0);
    }
    map.BackgroundContainer = &background;
    map.maxBg = LevelMapLayout::kMaxBg;
    map.minBg = LevelMapLayout::kMinBg;
}

void buildPath(Engine& engine, Transform& world) {
    GameObject& path = engine.createObject("Path", &world);
    for (int level = 1; level < LevelSelectScene::MAXLEVEL; ++level) {
        const Vector3 from = LevelMapLayout::LevelPosition(level);
        const Vector3 to = LevelMapLayout::LevelPosition(level + 1);
        for (int k = 1; k <= LevelMapLayout::kPathDotsBetween; ++k) {
            const float f = static_cast<float>(k) / (LevelMapLayout::kPathDotsBetween + 1);
            addSprite(engine, "PathDot", &path.transform(), from + (to - from) * f, "MapPathDot", "Background", 1);
        }
    }
}

// A level button stands in the world, so the map's drags reach it; its number is interface text,
// on the layer of labels that keeps its place on the map.
SelectLevel& buildLevelButton(Engine& engine, Transform& world, Transform& labels, int level, MapScroller& scroller) {
    const Vector3 at = LevelMapLayout::LevelPosition(level);
    GameObject& obj = engine.createObject("Level-" + std::to_string(level), &world);
    obj.transform().setLocalPosition(at);
    auto& face = obj.addComponent<SpriteRenderer>();
    face.sprite = engine.sprites().get("LevelButton");
    face.sortingLayer = "Board";
    const float size = LevelMapLayout::kButtonSize / kPixelsPerUnit;
    obj.addComponent<BoxCollider2D>(size, size);
    Button& button = obj.addComponent<Button>();
    SelectLevel& s = obj.addComponent<SelectLevel>();
    button.onClick = [&s] { s.OnPress(); };
    s.pressIsDrag = [&scroller] { return scroller.IsDragGesture(); };
    s.Face = &face;
    s.UnlockedSprite = engine.sprites().get("LevelButton");
    s.LockedSprite = engine.sprites().get("LevelButtonLocked");
    s.MapName =
        &addUiText(engine, "Number-" + std::to_string(level), labels, toPixels(at) + Vector3{0.0f, 2.0f, 0.0f}, "", 28);
    s.LockIcon =
        &addSprite(engine, "Lock", &obj.transform(), {0.28f, -0.28f, 0.0f}, "LevelLock", "Board", 2).gameObject();
    GameObject& stars = engine.createObject("StarContainer", &obj.transform());
    constexpr float kStarScale = LevelMapLayout::kStarScale;
    for (int i = 0; i < 3; ++i) {
        // An empty slot for each star, the earned star over it.
        GameObject& slot = addSprite(engine, "StarSlot-" + std::to_string(i + 1), &stars.transform(),
                                     LevelMapLayout::StarOffset(level, i), "HudStarEmpty", "Board", 1)
                               .gameObject();
        slot.transform().setLocalScale({kStarScale, kStarScale, 1.0f});
        s.Stars[static_cast<std::size_t>(i)] =
            &addSprite(engine, "Star", &slot.transform(), {}, "HudStar", "Board", 2).gameObject();
    }
    s.StarContainer = &stars;
    return s;
}

void buildHud(Engine& engine, LevelSelectScene& map, Transform& camera) {
    // The bar stands in the top band of the screen, so on a tall phone it keeps to the top edge.
    GameObject& hud = addUiObject(engine, "MapHud", camera, {0.0f, kHudBarY, kHudDepth});
    // Back home: the way on, mirrored, as the tutorial's way back.
    Button& back = addPressable(engine, "BackButton", hud.transform(), {-190.0f, 0.0f}, "ButtonNext", "", 72, 72,
                                [&map] { map.GoToHomeScene(); });
    back.gameObject().getComponent<Image>()->color.a = 0.0f;
    addUiImage(engine, "Face", back.transform(), {}, "ButtonNext").transform().setLocalScale({-1.0f, 1.0f, 1.0f});
    GameObject& total = addUiImage(engine, "StarTotal", hud.transform(), {170.0f, 0.0f}, "HudBadge").gameObject();
    addUiImage(engine, "StarTotalIcon", total.transform(), {-28.0f, 3.0f}, "HudStar");
    map.StarCounterDisplay = &addInkText(engine, "StarCounter", total.transform(), {16.0f, 3.0f}, "0", 30);
}

void buildDialog(Engine& engine, LevelSelectScene& map, Transform& camera) {
    GameObject& menu =
        addShade(engine, "ConfirmPlayMenu", camera, {0.0f, 0.0f, kDialogDepth}, kShadeStrength).gameObject();
    GameObject& popup = addUiImage(engine, "ConfirmPlayPopup", menu.transform(), {}, "PopupPanel").gameObject();
    menu.addComponent<DucksMusic>();
    map.ConfirmPlayMenu = &menu;
    map.ConfirmPlayPopup = &popup;
    map.LevelText = &addUiText(engine, "LevelTitle", popup.transform(), {0.0f, 153.0f}, "", 36);
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * 90.0f;
        const float y = i == 1 ? 92.0f : 80.0f;
        Image& slot = addUiImage(engine, "DialogStarSlot-" + std::to_string(i + 1), popup.transform(), {x, y},
                                 "VictoryStarEmpty");
        map.HighestStars[static_cast<std::size_t>(i)] =
            &addUiImage(engine, "DialogStar", slot.transform(), {}, "VictoryStar").gameObject();
    }
    map.BestScoreText = &addInkText(engine, "BestScore", popup.transform(), {0.0f, 20.0f}, "", kTextSize);
    addInkText(engine, "ObjectivesCaption", popup.transform(), {0.0f, -16.0f}, "Objectives", kTextSize);
    map.taskObjectiveController = &buildObjectivePanel(engine, popup.transform(), "DialogObjectivePanel",
                                                       {0.0f, -76.0f}, -150.0f, 150.0f, kInkOnLight);
    addPressable(engine, "PlayButton", popup.transform(), {0.0f, -170.0f}, "ButtonGreen", "Play", 180, 78,
                 [&map] { map.PlayGame(); });
    addPressable(engine, "CloseButton", popup.transform(), {182.0f, 212.0f}, "ButtonClose", "", 72, 72,
                 [&map] { map.ClosePlayDialog(); });
    menu.setActive(false);
}

}  // namespace

Vector3 LevelMapLayout::LevelPosition(int level) {
    const float k = static_cast<float>(level - 1);
    return {kPathSwing * std::sin(k * kPathTurn), kFirstLevelY + k * kLevelSpacing, 0.0f};
}

namespace {

Vector3 onRim(float angle) {
    return {LevelMapLayout::kStarRimRadius * std::cos(angle), LevelMapLayout::kStarRimRadius * std::sin(angle), 0.0f};
}

// How near the row of stars at this angle on the level's rim comes to the centre of the button
// before or after it.
float starRowClearance(int level, float angle) {
    const Vector3 at = LevelMapLayout::LevelPosition(level);
    float nearest = std::numeric_limits<float>::max();
    for (int neighbour : {level - 1, level + 1}) {
        const Vector3 other = LevelMapLayout::LevelPosition(neighbour);
        for (float along : {-LevelMapLayout::kStarSpread, 0.0f, LevelMapLayout::kStarSpread})
            nearest = std::min(nearest, Vector3::planarDistance(at + onRim(angle + along), other));
    }
    return nearest;
}

// The middle star's angle: the lower side's direction, from nearly left to nearly right, that
// stays farthest from the neighbours. Never above the button, where the marker stands.
float starRowAngle(int level) {
    constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
    constexpr int kFirst = -160;
    constexpr int kLast = -20;
    constexpr int kStep = 5;
    float best = 0.0f;
    float bestClearance = -1.0f;
    for (int degrees = kFirst; degrees <= kLast; degrees += kStep) {
        const float angle = static_cast<float>(degrees) * kDegree;
        const float clearance = starRowClearance(level, angle);
        if (clearance > bestClearance) {
            best = angle;
            bestClearance = clearance;
        }
    }
    return best;
}

}  // namespace

Vector3 LevelMapLayout::StarOffset(int level, int star) {
    // Star 0 stands clockwise of the middle one: on the lower rim the stars read left to right.
    return onRim(starRowAngle(level) + kStarSpread * static_cast<float>(star - 1));
}

LevelMap buildLevelMapScene(Engine& engine) {
    LevelMap parts;
    engine.beginBuild();
    // The camera comes first: its start resets the run-wide counters before the segment numbers
    // its buttons in the same frame. It carries the screen's interface, so it moves with the view.
    GameObject& camera = createCanvas(engine, "MapCamera");
    LevelSelectScene& map = camera.addComponent<LevelSelectScene>();
    parts.scene = &map;
    parts.scroller = &camera.addComponent<MapScroller>();
    parts.scroller->map = &map;
    camera.addComponent<GameStat>();
    // The buttons' numbers stand in the world with their buttons, on a canvas of their own a little
    // farther than the screen's, so the map's bar and dialog still cover them.
    GameObject& labels = createCanvas(engine, "MapLabels");
    labels.addComponent<WorldCanvas>();
    const Vector3 labelsAt = labels.transform().position();
    labels.transform().setPosition({labelsAt.x, labelsAt.y, labelsAt.z + 1.0f});
    map.MapContent = &labels;

    GameObject& world = engine.createObject("Map");
    buildBackground(engine, map, world.transform());
    buildPath(engine, world.transform());
    GameObject& segment = engine.createObject("LevelSegment", &world.transform());
    auto& setup = segment.addComponent<LevelSelectSetup>();
    for (int level = 1; level <= LevelSelectScene::MAXLEVEL; ++level)
        setup.ButtonList.push_back(
            &buildLevelButton(engine, world.transform(), labels.transform(), level, *parts.scroller));

    const Vector3 markerAt = LevelMapLayout::LevelPosition(1) + Vector3{0.0f, LevelSelectScene::MARKER_HEIGHT, 0.0f};
    // The marker moves; its picture, a child, hops on arrival without moving the marker.
    GameObject& marker = engine.createObject("MapMarker", &world.transform());
    marker.transform().setLocalPosition(markerAt);
    marker.addComponent<MovingQueue>();
    map.MovingIcon = &marker;
    GameObject& body = addSprite(engine, "MarkerBody", &marker.transform(), {}, "MapMarker", "Pieces", 0).gameObject();
    body.addComponent<Animator>().addClip(AnimationClips::MarkerHop());
    map.MarkerBody = &body;
    map.ButtonPopClip = AnimationClips::ButtonPop();
    for (int side = 0; side < 2; ++side)
        map.LockShardTemplates[static_cast<std::size_t>(side)] = lockShardTemplate(side == 0);
    map.OpenedBurstTemplate = openedBurstTemplate();

    buildHud(engine, map, camera.transform());
    buildDialog(engine, map, camera.transform());
    engine.endBuild();
    return parts;
}
