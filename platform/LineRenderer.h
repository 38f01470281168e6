/*
 * Holds a line's drawing data in public fields that are set directly, and passes them all to look_
 * to learn whether the look has changed.
 */
#pragma once

#include <array>
#include <string>

#include "platform/Color.h"
#include "platform/Drawable.h"
#include "platform/DrawnLook.h"
#include "platform/Sprite.h"
#include "platform/Vector3.h"

// A textured two-point line. The texture's scale and offset tile and scroll it along the line.
class LineRenderer : public Drawable {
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

    bool takeLookChange() override {
        // A new field that affects the look belongs here too, or its changes go unnoticed.
        return look_.update(std::tie(points, texture, textureScaleX, textureScaleY, textureOffsetX, textureOffsetY,
                                     width, color, sortingLayer, sortingOrder));
    }

private:
    // The types follow the order of the tie above; the five floats are scale, offset and width.
    DrawnLook<std::array<Vector3, 2>, const Sprite*, float, float, float, float, float, Color, std::string, int> look_;
};
