#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Sprite.h"

// Draws a sprite at its object's transform. Draw order: sorting layer, order in layer, depth.
class SpriteRenderer : public Component {
public:
    const Sprite* sprite = nullptr;
    Color color;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    // A backdrop: drawn centred on the window and just large enough to cover it, keeping its
    // proportions, whatever the window's shape (its position and scale are then not used).
    bool coversWindow = false;
};
