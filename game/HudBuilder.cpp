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

constexpr int kResourceCount = CANDY + 1;
constexpr int kStarCount = 3;
constexpr int kCrystalColours = 5;

// Reference-pixel positions on the canvas.
// The level and the limit stand in the top corners: the caption on the bar, the number on a cream
// pill under it, both clear of the objective icons, which may reach 157 pixels from the middle.
constexpr Vector3 kLevelCaptionPos{-188.0f, 382.0f};
constexpr Vector3 kLevelDisplayPos{-199.0f, 341.0f};
constexpr Vector3 kLimitLabelPos{188.0f, 382.0f};
constexpr Vector3 kLimitCounterPos{199.0f, 341.0f};
constexpr Vector3 kStarRowPos{0.0f, 372.0f};
constexpr Vector3 kHudFramePos{0.0f, 334.0f};
constexpr Vector3 kLevelBadgePos{-199.0f, 342.0f};
constexpr Vector3 kLimitBadgePos{199.0f, 342.0f};
constexpr int kHudNumberSize = 28;  // "00:59" fits its pill
constexpr float kStarSpacing = 40.0f;
// Where the collected pieces fly: the timing of every move depends on it.
constexpr Vector3 kHudPanelPos{0.0f, 320.0f};
constexpr float kHudPanelHalfWidth = 200.0f;  // 40 pixels of margin on either side
constexpr Vector3 kBannerPos{0.0f, 440.0f};
constexpr Vector3 kBannerTextPos{0.0f, 62.0f};  // two lines on the banner's band
constexpr int kBannerTextWidth = 400;
constexpr Vector3 kBannerPanelPos{0.0f, -30.0f};
constexpr Vector3 kFailurePanelPos{0.0f, 0.0f};
constexpr float kPopupPanelHalfWidth = 150.0f;

// Inside a cell: the picture above the number; the mark sits on the picture's top right corner,
// where it never covers a number that stays shown.
constexpr Vector3 kCellImagePos{0.0f, 10.0f};
constexpr Vector3 kCellInfoPos{0.0f, -22.0f};
constexpr Vector3 kCellMarkPos{24.0f, 24.0f};

ObjectiveCell& addFixedCell(Engine& engine, const std::string& name, Transform& parent, Color numbers) {
    GameObject& obj = addUiObject(engine, name, parent, {});
    ObjectiveCell& cell = buildObjectiveCell(obj, numbers);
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
    addUiImage(engine, "LevelBadge", canvas, kLevelBadgePos, "HudPill");
    addUiImage(engine, "LimitBadge", canvas, kLimitBadgePos, "HudPill");
    addUiText(engine, "LevelCaption", canvas, kLevelCaptionPos, "Level", kTextSize);
    hud.LevelDisplay = &addInkText(engine, "LevelDisplay", canvas, kLevelDisplayPos, "", kHudNumberSize);
    hud.LimitLabelSprites = {"Moves", "Time"};
    hud.LimitLabel = &addUiText(engine, "LimitLabel", canvas, kLimitLabelPos, "", kTextSize);
    hud.LimitCounter = &addInkText(engine, "LimitCounter", canvas, kLimitCounterPos, "", kHudNumberSize);
}

ObjectiveBanner& buildBanner(Engine& engine, Transform& canvas) {
    GameObject& root = addUiObject(engine, "ObjectiveBanner", canvas, kBannerPos);
    addUiImage(engine, "BannerBackground", root.transform(), {}, "ObjectiveBanner");
    ObjectiveBanner& banner = root.addComponent<ObjectiveBanner>();
    banner.ObjectiveText = &addUiText(engine, "ObjectiveText", root.transform(), kBannerTextPos, "", kTextSize);
    banner.ObjectiveText->wrapWidth = kBannerTextWidth;
    banner.objectiveController = &buildObjectivePanel(engine, root.transform(), "BannerObjectivePanel", kBannerPanelPos,
                                                      -kPopupPanelHalfWidth, kPopupPanelHalfWidth, kInkOnLight);
    return banner;
}

ObjectiveController& buildFailurePanel(Engine& engine, Transform& canvas) {
    GameObject& holder = addUiObject(engine, "FailurePanelHolder", canvas, {});
    holder.setActive(false);
    return buildObjectivePanel(engine, holder.transform(), "FailureObjectivePanel", kFailurePanelPos,
                               -kPopupPanelHalfWidth, kPopupPanelHalfWidth, kInkOnLight);
}

}  // namespace

GameObject& createCanvas(Engine& engine, const std::string& name) {
    GameObject& canvas = engine.createObject(name);
    const float scale = 1.0f / HudLayout::kPixelsPerUnit;
    canvas.transform().setLocalScale({scale, scale, scale});
    canvas.transform().setPosition({0.0f, 0.0f, HudLayout::kCanvasDepth});
    return canvas;
}

ObjectiveCell& buildObjectiveCell(GameObject& cellObject, Color numbers) {
    Engine& engine = cellObject.engine();
    Transform& root = cellObject.transform();
    ObjectiveCell& cell = cellObject.addComponent<ObjectiveCell>();
    cell.image = &addUiImage(engine, "Image", root, kCellImagePos, "Objective-0");
    cell.info = &addUiText(engine, "Info", root, kCellInfoPos, "0", kNumberSize + 2);
    cell.info->color = numbers;
    cell.infoIcon = &addUiImage(engine, "InfoIcon", root, kCellMarkPos, "Passed");
    cell.infoIcon->gameObject().setActive(false);
    for (int id = 0; id < kResourceCount; ++id)
        cell.ObjectSprites.push_back(engine.sprites().get("Objective-" + std::to_string(id)));
    for (int colour = 0; colour < kCrystalColours; ++colour)
        cell.CrystalSprites.push_back(engine.sprites().get("ObjectiveCrystal-" + std::to_string(colour)));
    cell.SpritePassed = engine.sprites().get("Passed");
    cell.SpriteFailed = engine.sprites().get("Failed");
    return cell;
}

Template makeObjectiveCellTemplate(Color numbers) {
    return Template{"ObjectiveCell", [numbers](GameObject& root) { buildObjectiveCell(root, numbers); }};
}

ObjectiveController& buildObjectivePanel(Engine& engine, Transform& parent, const std::string& name,
                                         Vector3 localPosition, float startRegion, float endRegion, Color numbers) {
    GameObject& root = addUiObject(engine, name, parent, localPosition);
    ObjectiveController& panel = root.addComponent<ObjectiveController>();
    GameObject& cellParent = addUiObject(engine, "ObjectiveCellParent", root.transform(), {});
    panel.ObjectiveCellParent = &cellParent;
    panel.ScoreObjective = &addFixedCell(engine, "ScoreObjective", cellParent.transform(), numbers);
    panel.EggObjective = &addFixedCell(engine, "EggObjective", cellParent.transform(), numbers);
    panel.objectiveCellTemplate = makeObjectiveCellTemplate(numbers);
    panel.startRegion = startRegion;
    panel.endRegion = endRegion;
    return panel;
}

HudParts buildHud(Engine& engine, GameObject& host, Transform& canvas) {
    HudParts parts;
    parts.hud = &host.addComponent<HUDController>();
    addUiImage(engine, "HudFrame", canvas, kHudFramePos, "HudFrame").spansWindowWidth = true;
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
