#pragma once

#include "platform/Color.h"
#include "platform/Drawable.h"
#include "platform/DrawnLook.h"
#include "platform/Sprite.h"

// An interface picture.
class Image : public Drawable {
public:
    const Sprite* sprite = nullptr;
    Color color;
    // A bar: drawn as wide as the window, whatever its shape, at the height the layout gives it.
    // Its picture should change only from top to bottom, as it is stretched sideways.
    bool spansWindowWidth = false;

    bool takeLookChange() override { return look_.update(std::tie(sprite, color, spansWindowWidth)); }

private:
    DrawnLook<const Sprite*, Color, bool> look_;
};
