#pragma once

#include <cstdint>
#include <string>

#include "platform/Color.h"

// One thing to draw this frame, in window pixels (origin top left, y down). The list of a frame is
// compared with the one before: an equal list is not drawn again.
struct DrawItem {
    // Snapshot: the last picture of the screen before, over the whole window (a cross-fade).
    enum class Kind : std::uint8_t { Sprite, Fill, Text, Line, Snapshot };

    Kind kind = Kind::Sprite;
    std::string name;  // the sprite's name, or the text
    float x = 0.0f;    // centre (Sprite, Text); start point (Line)
    float y = 0.0f;
    float width = 0.0f;  // drawn size (Sprite); line thickness (Line)
    float height = 0.0f;
    float scaleX = 1.0f;  // the text's drawn size over its rasterised size (Text)
    float scaleY = 1.0f;
    float angle = 0.0f;  // degrees, clockwise on screen
    bool flipX = false;
    bool flipY = false;
    Color color;
    // The size the sprite is rasterised at; the font's pixel size (Text height) and the width its
    // lines break at, 0 for one line (Text width).
    int rasterWidth = 0;
    int rasterHeight = 0;
    float endX = 0.0f;  // Line: end point and texture coordinates along and across it
    float endY = 0.0f;
    float u0 = 0.0f;
    float u1 = 1.0f;
    float v0 = 0.0f;
    float v1 = 1.0f;
    // The part of the picture drawn, in shares of its width and height from its top left: a
    // backdrop larger than the window is drawn, and rasterised, only where the window shows it.
    float cropLeft = 0.0f;
    float cropTop = 0.0f;
    float cropRight = 1.0f;
    float cropBottom = 1.0f;
    std::uint64_t objectId = 0;
    bool onCanvas = false;  // interface item: presses land on it
    // Drawn only inside this window rectangle (left, top, width, height) when clipped.
    bool clipped = false;
    float clipX = 0.0f;
    float clipY = 0.0f;
    float clipWidth = 0.0f;
    float clipHeight = 0.0f;

    bool operator==(const DrawItem&) const = default;
    bool cropped() const { return cropLeft > 0.0f || cropTop > 0.0f || cropRight < 1.0f || cropBottom < 1.0f; }
    bool contains(float px, float py) const {
        return px >= x - width * 0.5f && px <= x + width * 0.5f && py >= y - height * 0.5f && py <= y + height * 0.5f;
    }
};
