#pragma once

#include "platform/Script.h"
#include "platform/Vector3.h"

class Button;
class LevelSelectScene;

// Scrolls the level map by dragging, within the view's bounds, with a little glide after a flick,
// and presses the level buttons of the map. A pointer that has travelled more than a few pixels
// since it went down makes a drag, and a drag never presses a button; a tap (down and up on the
// same button, with no drag between) does.
class MapScroller : public Script {
public:
    static constexpr float DRAG_THRESHOLD_PIXELS = 12.0f;  // reference pixels
    static constexpr float GLIDE_DECAY_PER_SECOND = 4.0f;
    static constexpr float MIN_GLIDE_SPEED = 0.05f;  // world units per second
    static constexpr int MAX_STILL_FRAMES = 3;

    LevelSelectScene* map = nullptr;

    void update() override;
    // True from the moment the current (or last) gesture became a drag until the next press.
    bool IsDragGesture() const { return dragGesture_; }
    bool IsHeld() const { return held_; }
    float GlideSpeed() const { return glideSpeed_; }

private:
    bool CanScroll() const;
    bool PointerState(bool& down, bool& held, bool& up, Vector3& screen) const;
    void Begin(const Vector3& screen);
    void Follow(const Vector3& screen);
    void Glide();
    float PixelsPerUnit() const;
    // The open level button under a screen point, or null.
    Button* LevelButtonAt(const Vector3& screen) const;
    void Release(const Vector3& screen);

    bool held_ = false;
    bool dragGesture_ = false;
    Vector3 pressScreen_;
    float pressViewY_ = 0.0f;
    float lastScreenY_ = 0.0f;
    float glideSpeed_ = 0.0f;
    int stillFrames_ = 0;
    Button* pressedButton_ = nullptr;
};
