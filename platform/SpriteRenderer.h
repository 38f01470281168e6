#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Drawable.h"
#include "platform/DrawnLook.h"
#include "platform/Sprite.h"

// Draws a sprite at its object's transform. Draw order: sorting layer, order in layer, depth.
class SpriteRenderer : public Drawable {
public:
    const Sprite* sprite = nullptr;
    Color color;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    // A backdrop: drawn centred on the window and just large enough to cover it, keeping its
    // proportions, whatever the window's shape (its position and scale are then not used).
    bool coversWindow = false;

    bool takeLookChange() override {
        return look_.update(std::tie(sprite, color, sortingLayer, sortingOrder, coversWindow));
    }

private:
    DrawnLook<const Sprite*, Color, std::string, int, bool> look_;
};
