#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Sprite.h"

// An interface picture.
class Image : public Component {
public:
    const Sprite* sprite = nullptr;
    Color color;
    // A bar: drawn as wide as the window, whatever its shape, at the height the layout gives it.
    // Its picture should change only from top to bottom, as it is stretched sideways.
    bool spansWindowWidth = false;
};
