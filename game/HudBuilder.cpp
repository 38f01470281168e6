/*
 * Assembles the interface of a level from images, texts and animators, and hands the objects to
 * their controllers through public fields. buildHud is the entry for the whole set: it adds the
 * HUDController before anything else, because the helpers for the limit, level and stars write the
 * objects they create into it. The HUD, the banner and the failure popup get their objective
 * panels from buildObjectivePanel, which makes two fixed cells at once and leaves a template for
 * further ones; both routes end in buildObjectiveCell, so the cells share one structure. Among
 * pieces at the same depth, creation order decides what covers what.
 */
#include "game/HudBuilder.h"

#include "game/AnimationClips.h"
#include "game/UiElements.h"

#include "hud/HUDController.h"
#include "hud/ObjectiveBanner.h"
#include "hud/ObjectiveCell.h"
#include "hud/ObjectiveController.h"
#include "level/MonsterType.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace {

constexpr int kStarCount = 3;
constexpr int kCrystalColours = 5;

// Reference-pixel positions on the canvas.
// The level and the limit stand in the top corners: the caption on the bar, the number on a cream
// pill under it, both clear of the objective icons, which may reach 157 pixels from the middle.
constexpr Vector3 kLevelCaptionPos{-188.0f, 382.0f};
constexpr Vector3 kLevelDisplayPos{-199.0f, 341.0f};
constexpr Vector3 kLimitLabelPos{188.0f, 382.0f};
constexpr Vector3 kLimitCounterPos{199.0f, 341.0f};
constexpr Vector3 kLevelBadgePos{-199.0f, 342.0f};
constexpr Vector3 kLimitBadgePos{199.0f, 342.0f};
constexpr int kHudNumberSize = 28;  // "00:59" fits its pill
// A red that reads on the cream pill, for the last seconds of a time limit.
constexpr Color kLastSecondsInk{0.69f, 0.11f, 0.11f, 1.0f};
constexpr Vector3 kScorePos{0.0f, 386.0f};
constexpr Vector3 kStarBarPos{0.0f, 362.0f};
constexpr float kStarBarWidth = 200.0f;  // the fill's own width
constexpr float kStarOnBarScale = 0.85f;
constexpr Vector3 kHudFramePos{0.0f, 334.0f};
// Where the collected pieces fly: the timing of every move depends on it.
constexpr Vector3 kHudPanelPos{0.0f, 320.0f};
constexpr float kHudPanelHalfWidth = 200.0f;  // 40 pixels of margin on either side
constexpr Vector3 kBannerPos{0.0f, 440.0f};
// Local to the banner's root, as is the panel position below: with the root at y 440, the text
// stands at 502 and the panel at 410 on the canvas.
constexpr Vector3 kBannerTextPos{0.0f, 62.0f};  // two lines on the banner's band
constexpr int kBannerTextWidth = 400;
constexpr Vector3 kBannerPanelPos{0.0f, -30.0f};
constexpr Vector3 kFailurePanelPos{0.0f, 0.0f};
constexpr float kPopupPanelHalfWidth = 150.0f;

// Inside a cell: the picture above the number; the mark sits on the picture's top right corner,
// where it never covers a number that stays shown.
constexpr Vector3 kCellImagePos{0.0f, 10.0f};
// The picture keeps depth 0 and lies behind the flying pieces, while the number and the mark stand
// in front of them. This holds as long as the cell's parents add no depth that pushes them back.
constexpr Vector3 kCellInfoPos{0.0f, -22.0f, HudLayout::kOverFlightsDepth};
constexpr Vector3 kCellMarkPos{24.0f, 24.0f, HudLayout::kOverFlightsDepth};

// The cell is switched off once it is complete, so the returned reference is ready to use and the
// cell needs only activating.
ObjectiveCell& addFixedCell(Engine& engine, const std::string& name, Transform& parent, Color numbers) {
    GameObject& obj = addUiObject(engine, name, parent, {});
    ObjectiveCell& cell = buildObjectiveCell(obj, numbers);
    obj.setActive(false);
    return cell;
}

// Adds a new Animator on each call without looking for an existing one, so call it once per
// object.
Animator& addAnimator(GameObject& obj, AnimationClips::Clip clip) {
    auto& animator = obj.addComponent<Animator>();
    animator.addClip(std::move(clip));
    return animator;
}

// The score, and under it the bar that fills toward the three-star score; each star stands on a
// holder with its grey slot, the star itself (lit when reached) and the burst it lights with. The
// HUD places the holders at their thresholds.
void buildScoreAndStarBar(Engine& engine, HUDController& hud, Transform& canvas) {
    GameObject& bar = addUiObject(engine, "StarBar", canvas, kStarBarPos);
    addUiImage(engine, "StarBarTrack", bar.transform(), {}, "StarBarTrack");
    hud.StarBarFill = &addUiImage(engine, "StarBarFill", bar.transform(), {}, "StarBarFill").gameObject();
    addUiImage(engine, "StarBarFrame", bar.transform(), {}, "StarBarFrame");
    // In the bar's own pixels the fill runs from -100 to 100, so a point halfway along it lies at
    // -100 + 0.5 * 200 = 0.
    hud.StarBarLeft = -kStarBarWidth / 2.0f;
    hud.StarBarWidth = kStarBarWidth;
    for (int i = 0; i < kStarCount; ++i) {
        const std::string n = std::to_string(i + 1);
        GameObject& holder = addUiObject(engine, "HudStarHolder-" + n, bar.transform(), {});
        // Scaling the holder shrinks slot, star and burst together, and leaves their own scales
        // free for their clips.
        holder.transform().setLocalScale({kStarOnBarScale, kStarOnBarScale, kStarOnBarScale});
        // Created before the slot and the star, so the burst draws behind both.
        GameObject& burst = addUiImage(engine, "HudStarBurst-" + n, holder.transform(), {}, "StarBurst").gameObject();
        // The callback switches the burst off instead of destroying it, because the HUD keeps a
        // pointer to it.
        addAnimator(burst, AnimationClips::BarStarBurst([](GameObject& obj) { obj.setActive(false); }));
        burst.setActive(false);
        addUiImage(engine, "HudStarSlot-" + n, holder.transform(), {}, "HudStarEmpty");
        GameObject& star = addUiImage(engine, "HudStar-" + n, holder.transform(), {}, "HudStar").gameObject();
        addAnimator(star, AnimationClips::StarPop());
        star.setActive(false);
        // The three lists grow together, so one index means one star in all of them; index 0 is
        // the star named with 1.
        hud.StarHolders.push_back(&holder);
        hud.StarBursts.push_back(&burst);
        hud.Stars.push_back(&star);
    }
    // After the bar, so a star's burst never draws over the digits.
    hud.ScoreDisplay = &addUiText(engine, "ScoreDisplay", canvas, kScorePos, "0", 24);
}

void buildLimitAndLevel(Engine& engine, HUDController& hud, Transform& canvas) {
    // The pills come before the texts, which would otherwise be covered by them.
    addUiImage(engine, "LevelBadge", canvas, kLevelBadgePos, "HudPill");
    addUiImage(engine, "LimitBadge", canvas, kLimitBadgePos, "HudPill");
    addUiText(engine, "LevelCaption", canvas, kLevelCaptionPos, "Level", kTextSize);
    hud.LevelDisplay = &addInkText(engine, "LevelDisplay", canvas, kLevelDisplayPos, "", kHudNumberSize);
    // These are caption strings, Moves at index 0 and Time at index 1. The label itself starts
    // empty.
    hud.LimitLabelSprites = {"Moves", "Time"};
    hud.LimitLabel = &addUiText(engine, "LimitLabel", canvas, kLimitLabelPos, "", kTextSize);
    hud.LimitCounter = &addInkText(engine, "LimitCounter", canvas, kLimitCounterPos, "", kHudNumberSize);
    hud.CounterColour = kInkOnLight;
    hud.LastSecondsColour = kLastSecondsInk;
    // The animator sits on the counter's own object, so the pulse leaves the caption and the pill
    // alone.
    addAnimator(hud.LimitCounter->gameObject(), AnimationClips::CounterPulse());
}

// Background, text and panel are children of one root, so moving the root carries the whole
// banner.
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

// Only the holder is inactive; the panel's own active flag is left alone, which is why a change of
// parent is enough to show it.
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
    // Depth is scaled too: at 80 pixels per unit, a child at depth -100 lies 1.25 units before the
    // canvas, at -6.25 in the world, just in front of the flights at -6.
    canvas.transform().setLocalScale({scale, scale, scale});
    canvas.transform().setPosition({0.0f, 0.0f, HudLayout::kCanvasDepth});
    return canvas;
}

// Expects an object that has no cell yet, since it adds components and children unconditionally.
// Count, mark and whole cell get separate animators, so their clips can overlap.
ObjectiveCell& buildObjectiveCell(GameObject& cellObject, Color numbers) {
    Engine& engine = cellObject.engine();
    Transform& root = cellObject.transform();
    ObjectiveCell& cell = cellObject.addComponent<ObjectiveCell>();
    cell.image = &addUiImage(engine, "Image", root, kCellImagePos, "Objective-0");
    cell.info = &addUiText(engine, "Info", root, kCellInfoPos, "0", kNumberSize + 2);
    cell.info->color = numbers;
    addAnimator(cell.info->gameObject(), AnimationClips::CountPop());
    cell.infoIcon = &addUiImage(engine, "InfoIcon", root, kCellMarkPos, "Passed");
    addAnimator(cell.infoIcon->gameObject(), AnimationClips::MarkPop());
    cell.infoIcon->gameObject().setActive(false);
    addAnimator(cellObject, AnimationClips::CellBounce());
    // Sprites are pushed in id order, so the index in the list is the resource id; the crystal
    // list below is indexed by colour, 0 to 4, in the same way.
    for (int id = 0; id < kResourceCount; ++id)
        cell.ObjectSprites.push_back(engine.sprites().get("Objective-" + std::to_string(id)));
    for (int colour = 0; colour < kCrystalColours; ++colour)
        cell.CrystalSprites.push_back(engine.sprites().get("ObjectiveCrystal-" + std::to_string(colour)));
    cell.SpritePassed = engine.sprites().get("Passed");
    cell.SpriteFailed = engine.sprites().get("Failed");
    return cell;
}

Template makeObjectiveCellTemplate(Color numbers) {
    // The colour is captured by value, so the recipe stays valid after this call returns.
    return Template{"ObjectiveCell", [numbers](GameObject& root) { buildObjectiveCell(root, numbers); }};
}

ObjectiveController& buildObjectivePanel(Engine& engine, Transform& parent, const std::string& name,
                                         Vector3 localPosition, float startRegion, float endRegion, Color numbers) {
    GameObject& root = addUiObject(engine, name, parent, localPosition);
    ObjectiveController& panel = root.addComponent<ObjectiveController>();
    GameObject& cellParent = addUiObject(engine, "ObjectiveCellParent", root.transform(), {});
    panel.ObjectiveCellParent = &cellParent;
    // Both fixed cells start on the same spot, the parent's origin, and would overlap if shown
    // before being spread out.
    panel.ScoreObjective = &addFixedCell(engine, "ScoreObjective", cellParent.transform(), numbers);
    panel.EggObjective = &addFixedCell(engine, "EggObjective", cellParent.transform(), numbers);
    panel.objectiveCellTemplate = makeObjectiveCellTemplate(numbers);
    // The ends are relative to the panel's centre: -150 and 150 give a stretch of 300 pixels.
    panel.startRegion = startRegion;
    panel.endRegion = endRegion;
    return panel;
}

HudParts buildHud(Engine& engine, GameObject& host, Transform& canvas) {
    HudParts parts;
    parts.hud = &host.addComponent<HUDController>();
    // The frame is created first, so the badges, texts and star bar draw over it.
    addUiImage(engine, "HudFrame", canvas, kHudFramePos, "HudFrame").spansWindowWidth = true;
    buildLimitAndLevel(engine, *parts.hud, canvas);
    buildScoreAndStarBar(engine, *parts.hud, canvas);
    // Copied after buildScoreAndStarBar has filled the list; any earlier it would be empty. The
    // pointers refer to the HUD's own star objects.
    parts.stars = parts.hud->Stars;
    parts.hudPanel = &buildObjectivePanel(engine, canvas, "HudObjectivePanel", kHudPanelPos, -kHudPanelHalfWidth,
                                          kHudPanelHalfWidth);
    parts.hud->objectiveController = parts.hudPanel;
    parts.banner = &buildBanner(engine, canvas);
    parts.failurePanel = &buildFailurePanel(engine, canvas);
    return parts;
}
