#pragma once

#include <string>

#include "platform/Script.h"

class ObjectiveController;
class Text;

// The banner that presents a level's objectives before play: a sentence and its own panel.
class ObjectiveBanner : public Script {
public:
    static constexpr float kParkedHeight = 5.5f;

    Text* ObjectiveText = nullptr;
    ObjectiveController* objectiveController = nullptr;

    void start() override;
    void SetText(const std::string& text);
    void InitObjectives();
};
