#include "hud/ObjectiveBanner.h"

#include "hud/ObjectiveController.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

// Parked above the view; the game scene drops it in from here.
void ObjectiveBanner::start() {
    const float depth = transform().position().z;
    transform().setPosition({0.0f, kParkedHeight, depth});
}

void ObjectiveBanner::SetText(const std::string& text) {
    if (ObjectiveText) ObjectiveText->text = text;
}

void ObjectiveBanner::InitObjectives() {
    if (objectiveController) objectiveController->InitObjectives();
}
