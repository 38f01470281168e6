#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

// A line of interface text.
class Text : public Component {
public:
    std::string text;
    int fontSize = 24;
    Color color;
    // Reference pixels; a longer text breaks between words onto more lines, each centred. 0 keeps
    // it on one line.
    int wrapWidth = 0;
};
