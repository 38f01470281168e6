#pragma once

#include "platform/Script.h"

class Transform;

// Stretches its object horizontally to the screen's aspect, against the 480 x 800 reference, once
// when the object starts.
class MultiResolution : public Script {
public:
    static constexpr float BASE_WIDTH = 480.0f;
    static constexpr float BASE_HEIGHT = 800.0f;

    Transform* m_tranform = nullptr;
    float baseRatio = 0.0f;
    float percentScale = 1.0f;

    void start() override;
};
