#include "game/HudBuilder.h"

#include "game/UiElements.h"

#include "hud/HUDController.h"
#include "hud/ObjectiveBanner.h"
#include "hud/ObjectiveCell.h"
#include "hud/ObjectiveController.h"
#include "level/MonsterType.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace {

constexpr int kStarCount = 3;

// Reference-pixel positions on the canvas.
constexpr Vector3 kLevelCaptionPos{-190.0f, 385.0f};
constexpr Vector3 kLevelDisplayPos{-190.0f, 360.0f};
constexpr Vector3 kLimitLabelPos{190.0f, 385.0f};
constexpr Vector3 kLimitCounterPos{190.0f, 360.0f};
constexpr Vector3 kStarRowPos{0.0f, 372.0f};
constexpr Vector3 kHudFramePos{0.0f, 334.0f};
constexpr Vector3 kLevelBadgePos{-186.0f, 366.0f};
constexpr Vector3 kLimitBadgePos{186.0f, 366.0f};
constexpr float kStarSpacing = 40.0f;
constexpr Vector3 kHudPanelPos{0.0f, 320.0f};
constexpr float kHudPanelHalfWidth = 200.0f;  // 40 pixels of margin on either side
constexpr Vector3 kBannerPos{0.0f, 440.0f};
constexpr Vector3 kBannerTextPos{0.0f, 50.0f};
constexpr Vector3 kBannerPanelPos{0.0f, -30.0f};
constexpr Vector3 kFailurePanelPos{0.0f, 0.0f};
constexpr float kPopupPanelHalfWidth = 150.0f;

// Inside a cell: the picture above the number; the mark sits on the picture's top right corner,
// where it never covers a number that stays shown.
constexpr Vector3 kCellImagePos{0.0f, 10.0f};
constexpr Vector3 kCellInfoPos{0.0f, -22.0f};
constexpr Vector3 kCellMarkPos{24.0f, 24.0f};

ObjectiveCell& addFixedCell(Engine& engine, const std::string& name, Transform& parent) {
    GameObject& obj = addUiObject(engine, name, parent, {});
    ObjectiveCell& cell = buildObjectiveCell(obj);
    obj.setActive(false);
    return cell;
}

std::vector<GameObject*> buildStarRow(Engine& engine, Transform& canvas) {
    GameObject& row = addUiObject(engine, "HudStars", canvas, kStarRowPos);
    std::vector<GameObject*> stars;
    for (int i = 0; i < kStarCount; ++i) {
        const float x = (static_cast<float>(i) - (kStarCount - 1) / 2.0f) * kStarSpacing;
        // The grey slot shows until the star is earned.
        addUiImage(engine, "HudStarSlot-" + std::to_string(i + 1), row.transform(), {x, 0.0f}, "HudStarEmpty");
        GameObject& star =
            addUiImage(engine, "HudStar-" + std::to_string(i + 1), row.transform(), {x, 0.0f}, "HudStar").gameObject();
        star.setActive(false);
        stars.push_back(&star);
    }
    return stars;
}

void buildLimitAndLevel(Engine& engine, HUDController& hud, Transform& canvas) {
    addUiImage(engine, "LevelBadge", canvas, kLevelBadgePos, "HudBadge");
    addUiImage(engine, "LimitBadge", canvas, kLimitBadgePos, "HudBadge");
    addUiText(engine, "LevelCaption", canvas, kLevelCaptionPos, "Level", 20);
    hud.LevelDisplay = &addUiText(engine, "LevelDisplay", canvas, kLevelDisplayPos, "", 30);
    hud.LimitLabelSprites = {"Moves", "Time"};
    hud.LimitLabel = &addUiText(engine, "LimitLabel", canvas, kLimitLabelPos, "", 20);
    hud.LimitCounter = &addUiText(engine, "LimitCounter", canvas, kLimitCounterPos, "", 30);
}

ObjectiveBanner& buildBanner(Engine& engine, Transform& canvas) {
    GameObject& root = addUiObject(engine, "ObjectiveBanner", canvas, kBannerPos);
    addUiImage(engine, "BannerBackground", root.transform(), {}, "ObjectiveBanner");
    ObjectiveBanner& banner = root.addComponent<ObjectiveBanner>();
    banner.ObjectiveText = &addUiText(engine, "ObjectiveText", root.transform(), kBannerTextPos, "", 22);
    banner.objectiveController = &buildObjectivePanel(engine, root.transform(), "BannerObjectivePanel", kBannerPanelPos,
                                                      -kPopupPanelHalfWidth, kPopupPanelHalfWidth);
    return banner;
}

ObjectiveController& buildFailurePanel(Engine& engine, Transform& canvas) {
    GameObject& holder = addUiObject(engine, "FailurePanelHolder", canvas, {});
    holder.setActive(false);
    return buildObjectivePanel(engine, holder.transform(), "FailureObjectivePanel", kFailurePanelPos,
                               -kPopupPanelHalfWidth, kPopupPanelHalfWidth);
}

}  // namespace

GameObject& createCanvas(Engine& engine, const std::string& name) {
    GameObject& canvas = engine.createObject(name);
    const float scale = 1.0f / HudLayout::kPixelsPerUnit;
    canvas.transform().setLocalScale({scale, scale, scale});
    canvas.transform().setPosition({0.0f, 0.0f, HudLayout::kCanvasDepth});
    return canvas;
}

ObjectiveCell& buildObjectiveCell(GameObject& cellObject) {
    Engine& engine = cellObject.engine();
    Transform& root = cellObject.transform();
    ObjectiveCell& cell = cellObject.addComponent<ObjectiveCell>();
    cell.image = &addUiImage(engine, "Image", root, kCellImagePos, "Objective-0");
    cell.info = &addUiText(engine, "Info", root, kCellInfoPos, "0", 22);
    cell.infoIcon = &addUiImage(engine, "InfoIcon", root, kCellMarkPos, "Passed");
    cell.infoIcon->gameObject().setActive(false);
    for (int id = 0; id < kResourceCount; ++id)
        cell.ObjectSprites.push_back(engine.sprites().get("Objective-" + std::to_string(id)));
    cell.SpritePassed = engine.sprites().get("Passed");
    cell.SpriteFailed = engine.sprites().get("Failed");
    return cell;
}

Template makeObjectiveCellTemplate() {
    return Template{"ObjectiveCell", [](GameObject& root) { buildObjectiveCell(root); }};
}

ObjectiveController& buildObjectivePanel(Engine& engine, Transform& parent, const std::string& name,
                                         Vector3 localPosition, float startRegion, float endRegion) {
    GameObject& root = addUiObject(engine, name, parent, localPosition);
    ObjectiveController& panel = root.addComponent<ObjectiveController>();
    GameObject& cellParent = addUiObject(engine, "ObjectiveCellParent", root.transform(), {});
    panel.ObjectiveCellParent = &cellParent;
    panel.ScoreObjective = &addFixedCell(engine, "ScoreObjective", cellParent.transform());
    panel.EggObjective = &addFixedCell(engine, "EggObjective", cellParent.transform());
    panel.objectiveCellTemplate = makeObjectiveCellTemplate();
    panel.startRegion = startRegion;
    panel.endRegion = endRegion;
    return panel;
}

HudParts buildHud(Engine& engine, GameObject& host, Transform& canvas) {
    HudParts parts;
    parts.hud = &host.addComponent<HUDController>();
    addUiImage(engine, "HudFrame", canvas, kHudFramePos, "HudFrame");
    buildLimitAndLevel(engine, *parts.hud, canvas);
    parts.stars = buildStarRow(engine, canvas);
    parts.hud->Stars = parts.stars;
    parts.hudPanel = &buildObjectivePanel(engine, canvas, "HudObjectivePanel", kHudPanelPos, -kHudPanelHalfWidth,
                                          kHudPanelHalfWidth);
    parts.hud->objectiveController = parts.hudPanel;
    parts.banner = &buildBanner(engine, canvas);
    parts.failurePanel = &buildFailurePanel(engine, canvas);
    return parts;
}
