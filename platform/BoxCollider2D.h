#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Vector3.h"

// An axis-aligned box for the 2D point-overlap test; size and offset are in the object's local
// units and follow its world scale.
class BoxCollider2D : public Component {
public:
    BoxCollider2D(float width, float height, Vector3 offset = {}) : width_(width), height_(height), offset_(offset) {}

    bool containsPoint(float x, float y) const {
        const Vector3 scale = transform().lossyScale();
        const Vector3 centre = transform().transformPoint(offset_);
        const float halfW = width_ * scale.x * 0.5f;
        const float halfH = height_ * scale.y * 0.5f;
        return x >= centre.x - halfW && x <= centre.x + halfW && y >= centre.y - halfH && y <= centre.y + halfH;
    }

    // The box's size in the world, through its object's scale.
    float worldWidth() const { return width_ * transform().lossyScale().x; }
    float worldHeight() const { return height_ * transform().lossyScale().y; }

private:
    float width_;
    float height_;
    Vector3 offset_;
};
