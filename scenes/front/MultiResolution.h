#pragma once

#include "platform/ReferenceScreen.h"
#include "platform/Script.h"

class Transform;

// Stretches its object horizontally to the screen's aspect, against the reference screen, once
// when the object starts.
class MultiResolution : public Script {
public:
    static constexpr float BASE_WIDTH = ReferenceScreen::kWidth;
    static constexpr float BASE_HEIGHT = ReferenceScreen::kHeight;

    Transform* m_tranform = nullptr;
    float baseRatio = 0.0f;
    float percentScale = 1.0f;

    void start() override;
};
