#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Sprite.h"

// An interface picture.
class Image : public Component {
public:
    const Sprite* sprite = nullptr;
    Color color;
};
