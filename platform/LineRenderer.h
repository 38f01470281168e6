#pragma once

#include <array>
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Sprite.h"
#include "platform/Vector3.h"

// A textured two-point line. The texture's scale and offset tile and scroll it along the line.
class LineRenderer : public Component {
public:
    std::array<Vector3, 2> points{};
    const Sprite* texture = nullptr;
    float textureScaleX = 1.0f;
    float textureScaleY = 1.0f;
    float textureOffsetX = 0.0f;
    float textureOffsetY = 0.0f;
    float width = 0.2f;
    Color color;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
};
