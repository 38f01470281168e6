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

    bool takeLookChange() override { return look_.update(std::tie(sprite, color)); }

private:
    DrawnLook<const Sprite*, Color> look_;
};
