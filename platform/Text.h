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
    // Reference pixels; a longer text breaks between words onto more lines, each centred. 0 keeps
    // it on one line.
    int wrapWidth = 0;

    bool takeLookChange() override { return look_.update(std::tie(text, fontSize, color, wrapWidth)); }

private:
    DrawnLook<std::string, int, Color, int> look_;
};
