#pragma once

#include <functional>

#include "platform/ReferenceScreen.h"
#include "platform/Script.h"
#include "platform/Vector3.h"

class GameObject;

// A horizontal scroll view: a content strip wider than its window, dragged sideways by the
// pointer. Its position runs from 0 (left end) to 1 (right end) and goes past either end while
// the strip is pulled beyond it. It reports position changes and the begin and end of each drag.
class HorizontalScrollView : public Script {
public:
    static constexpr float DRAG_THRESHOLD_PIXELS = 12.0f;  // reference pixels

    GameObject* content = nullptr;
    float viewportWidth = ReferenceScreen::kWidth;  // reference pixels
    float contentWidth = 2400.0f;
    // The area that takes drags, in reference pixels around the view's own position.
    float areaHeight = ReferenceScreen::kHeight;

    std::function<void(Vector3)> onValueChanged;
    std::function<void()> onBeginDrag;
    std::function<void()> onEndDrag;

    float horizontalNormalizedPosition() const { return position_; }
    void setHorizontalNormalizedPosition(float p);
    bool isDragging() const { return dragging_; }

    void update() override;
    // Pointer handling in reference pixels relative to the view, for the frame's input and tests.
    void PointerDown(Vector3 point);
    void PointerMove(Vector3 point);
    void PointerUp();

private:
    float Travel() const { return contentWidth - viewportWidth; }
    void PlaceContent();
    Vector3 ToLocal(const Vector3& screen) const;

    float position_ = 0.0f;
    bool pressed_ = false;
    bool dragging_ = false;
    Vector3 pressPoint_;
    float pressPosition_ = 0.0f;
};
