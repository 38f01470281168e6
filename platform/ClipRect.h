#pragma once

#include "platform/Drawable.h"
#include "platform/DrawnLook.h"
#include "platform/Vector3.h"

// Cuts what its object and everything under it draw in the world to a rectangle, given in the
// object's own coordinates so that it moves with the object. The board's pieces enter through
// its top edge this way, rather than showing in the open sky above it. The nearest clip up the
// parents is the one that counts.
class ClipRect : public Drawable {
public:
    float left = 0.0f;
    float bottom = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    struct WorldRect {
        float minX = 0.0f;
        float minY = 0.0f;
        float maxX = 0.0f;
        float maxY = 0.0f;
        bool contains(const Vector3& p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
    };

    // The rectangle in world units.
    WorldRect worldRect() const;
    // The clip that cuts what obj draws, or null when nothing does.
    static const ClipRect* of(const GameObject& obj);

    bool takeLookChange() override { return look_.update(std::tie(left, bottom, width, height)); }

private:
    DrawnLook<float, float, float, float> look_;
};
