/*
 * Moves a content strip sideways under the pointer and keeps its place as a fraction of the
 * travel, the width by which the strip exceeds the window. In each frame update turns the mouse
 * state into PointerDown, PointerMove and PointerUp calls in the view's own coordinates. A press
 * becomes a drag once it passes the threshold, and the position is then measured from the press,
 * not from the last frame.
 */
#include "scenes/levelmap/HorizontalScrollView.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ReferenceScreen.h"

void HorizontalScrollView::setHorizontalNormalizedPosition(float p) {
    if (p == position_) return;
    position_ = p;
    PlaceContent();
    if (onValueChanged) onValueChanged({position_, 0.0f, 0.0f});
}

// With a travel of 1000, x runs from 500 at position 0 to -500 at position 1.
void HorizontalScrollView::PlaceContent() {
    if (!content) return;
    const Vector3 at = content->transform().localPosition();
    // The strip's left end lines up with the window's at 0, its right end at 1.
    const float x = (contentWidth - viewportWidth) * 0.5f - position_ * Travel();
    content->transform().setLocalPosition({x, at.y, at.z});
}

Vector3 HorizontalScrollView::ToLocal(const Vector3& screen) const {
    // Screen pixels to reference pixels around the view, on the reference screen.
    const Camera& camera = engine().camera();
    const float k = static_cast<float>(camera.screenHeight()) / ReferenceScreen::kHeight;
    const Vector3 origin = transform().localPosition();
    return {(screen.x - static_cast<float>(camera.screenWidth()) * 0.5f) / k - origin.x,
            (screen.y - static_cast<float>(camera.screenHeight()) * 0.5f) / k - origin.y, 0.0f};
}

void HorizontalScrollView::update() {
    const Input& input = engine().input();
    if (input.getMouseButtonDown(0)) PointerDown(ToLocal(input.mousePosition()));
    else if (input.getMouseButton(0)) PointerMove(ToLocal(input.mousePosition()));
    if (input.getMouseButtonUp(0)) {
        PointerMove(ToLocal(input.mousePosition()));
        PointerUp();
    }
}

void HorizontalScrollView::PointerDown(Vector3 point) {
    if (std::fabs(point.x) > viewportWidth * 0.5f || std::fabs(point.y) > areaHeight * 0.5f) return;
    pressed_ = true;
    dragging_ = false;
    pressPoint_ = point;
    pressPosition_ = position_;
}

void HorizontalScrollView::PointerMove(Vector3 point) {
    if (!pressed_) return;
    const float dx = point.x - pressPoint_.x;
    if (!dragging_) {
        if (std::fabs(dx) <= DRAG_THRESHOLD_PIXELS) return;
        dragging_ = true;
        // Runs before this drag moves the strip, so a listener can record where it starts.
        if (onBeginDrag) onBeginDrag();
    }
    // With a travel of 1000, pulling 100 pixels right lowers the position by 0.1. Without travel
    // the division would fail.
    if (Travel() > 0.0f) setHorizontalNormalizedPosition(pressPosition_ - dx / Travel());
}

void HorizontalScrollView::PointerUp() {
    const bool wasDragging = dragging_;
    // Cleared before the callback, so isDragging() is already false inside it.
    pressed_ = false;
    dragging_ = false;
    if (wasDragging && onEndDrag) onEndDrag();
}
