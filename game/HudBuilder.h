#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/ReferenceScreen.h"
#include "platform/Template.h"
#include "platform/Vector3.h"

class Engine;
class GameObject;
class HUDController;
class ObjectiveBanner;
class ObjectiveCell;
class ObjectiveController;
class Transform;

// The game scene's interface is laid out in reference pixels of the reference screen, with the
// origin at the centre of the view; the canvas scales them to world units.
struct HudLayout {
    static constexpr float kReferenceWidth = ReferenceScreen::kWidth;
    static constexpr float kReferenceHeight = ReferenceScreen::kHeight;
    static constexpr float kPixelsPerUnit = ReferenceScreen::kPixelsPerUnit;
    // In front of the board, so the interface draws over it and collected pieces fly towards it.
    static constexpr float kCanvasDepth = -5.0f;
    // The interface draws by depth, and the collected pieces fly among it, a world unit (80
    // reference pixels) in front of the canvas. Depths in reference pixels toward the camera:
    // what must show over the flights (an objective's count and tick, the chain's points) stands
    // in front of them, and the popups with their shade in front of everything.
    static constexpr float kOverFlightsDepth = -100.0f;
    static constexpr float kPopupDepth = -120.0f;
};

struct HudParts {
    HUDController* hud = nullptr;
    ObjectiveController* hudPanel = nullptr;
    ObjectiveBanner* banner = nullptr;
    // Built under an inactive holder on the canvas: re-parent it into the failure popup, keeping
    // its local coordinates, and it shows with the popup.
    ObjectiveController* failurePanel = nullptr;
    std::vector<GameObject*> stars;
};

// A root whose scale maps reference pixels to world units.
GameObject& createCanvas(Engine& engine, const std::string& name);

// The recipe of a cell made for an objective other than the score and the eggs; its number in the
// given colour (dark on a light panel).
Template makeObjectiveCellTemplate(Color numbers = {});

// A cell object under parent: the resource picture, the number and the (hidden) mark.
ObjectiveCell& buildObjectiveCell(GameObject& cellObject, Color numbers = {});

// An objective panel under parent: the cell parent with the fixed score and egg cells (inactive
// until the panel is built), the cell template, and the stretch over which cells are spread.
ObjectiveController& buildObjectivePanel(Engine& engine, Transform& parent, const std::string& name,
                                         Vector3 localPosition, float startRegion, float endRegion, Color numbers = {});

// Adds the HUD to host (the game scene's main object) and lays out under canvas the level number,
// the limit label and counter, the star row, the HUD's objective panel, the objective banner and
// the failure popup's objective panel.
HudParts buildHud(Engine& engine, GameObject& host, Transform& canvas);
