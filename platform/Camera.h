#pragma once

#include "platform/ReferenceScreen.h"
#include "platform/Vector3.h"

// The one orthographic camera. The view is 10 world units tall; the screen is measured in pixels
// with the origin at the bottom left, the reference screen's until the window says otherwise.
class Camera {
public:
    static constexpr float kViewHeight = ReferenceScreen::kViewHeightUnits;

    void setScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    const Vector3& position() const { return position_; }
    void setPosition(const Vector3& p) { position_ = p; }
    float pixelsPerUnit() const { return static_cast<float>(screenHeight_) / kViewHeight; }

    // A screen point's z is its distance in front of the camera, as for a perspective lookup.
    Vector3 screenToWorld(const Vector3& screen) const {
        const float ppu = pixelsPerUnit();
        return {position_.x + (screen.x - static_cast<float>(screenWidth_) * 0.5f) / ppu,
                position_.y + (screen.y - static_cast<float>(screenHeight_) * 0.5f) / ppu, position_.z + screen.z};
    }
    Vector3 worldToScreen(const Vector3& world) const {
        const float ppu = pixelsPerUnit();
        return {(world.x - position_.x) * ppu + static_cast<float>(screenWidth_) * 0.5f,
                (world.y - position_.y) * ppu + static_cast<float>(screenHeight_) * 0.5f, world.z - position_.z};
    }

private:
    int screenWidth_ = ReferenceScreen::kWidth;
    int screenHeight_ = ReferenceScreen::kHeight;
    Vector3 position_{0.0f, 0.0f, -10.0f};
};
