#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Drawable.h"
#include "platform/DrawnLook.h"

// A line of interface text.
class Text : public Drawable {
public:
    std::string text;
    int fontSize = 24;
    Color color;

    bool takeLookChange() override { return look_.update(std::tie(text, fontSize, color)); }

private:
    DrawnLook<std::string, int, Color> look_;
};
