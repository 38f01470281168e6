/*
 * Turns mouse or touch input into map scrolling and level button presses, one step per update(). A
 * press runs through Begin, Follow and Release, tied together by held_; while nothing is held,
 * Glide carries the view on at the speed Follow left behind. Follow runs before Release, so the
 * last movement still decides between a drag and a tap.
 */
#include "scenes/levelmap/MapScroller.h"

#include <algorithm>
#include <cmath>

#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ReferenceScreen.h"
#include "scenes/levelmap/LevelSelectScene.h"
#include "scenes/levelmap/SelectLevel.h"

float MapScroller::PixelsPerUnit() const { return engine().camera().pixelsPerUnit(); }

bool MapScroller::CanScroll() const {
    // The view is the controller's while it places itself, and nobody's under the play dialog or
    // an open interstitial.
    return map && map->FinishedPositioning && !map->PlayDialogShowing() && engine().time().timeScale() > 0.0f;
}

// The mouse goes first, and a touch is read only when the mouse button reports nothing. Only the
// first touch counts, so a second finger has no effect on the gesture.
bool MapScroller::PointerState(bool& down, bool& held, bool& up, Vector3& screen) const {
    const Input& input = engine().input();
    if (input.getMouseButtonDown(0) || input.getMouseButton(0) || input.getMouseButtonUp(0)) {
        down = input.getMouseButtonDown(0);
        held = input.getMouseButton(0);
        up = input.getMouseButtonUp(0);
        screen = input.mousePosition();
        return true;
    }
    if (input.touchCount() == 0) return false;
    const Input::Touch& touch = input.getTouch(0);
    down = touch.phase == Input::TouchPhase::Began;
    up = touch.phase == Input::TouchPhase::Ended || touch.phase == Input::TouchPhase::Canceled;
    // A touch is held from its first frame on, so down and held are both true when it begins.
    held = !up;
    screen = touch.position;
    return true;
}

void MapScroller::update() {
    bool down = false;
    bool held = false;
    bool up = false;
    Vector3 screen;
    const bool pointer = PointerState(down, held, up, screen);
    // In the frame of the release held_ is still true here, so IsDragGesture() keeps answering
    // true until the next update.
    if (!held_ && !down && dragGesture_) dragGesture_ = false;  // a frame after the drag ended
    if (!CanScroll()) {
        // A press interrupted here is dropped for good: its later release finds held_ false and
        // clicks nothing.
        held_ = false;
        glideSpeed_ = 0.0f;
        pressedButton_ = nullptr;
        return;
    }
    if (pointer && down) Begin(screen);
    if (pointer && held_ && (held || up)) Follow(screen);
    if (pointer && up && held_) Release(screen);
    if (!held_) Glide();
}

Button* MapScroller::LevelButtonAt(const Vector3& screen) const {
    const Vector3 world = engine().camera().screenToWorld(screen);
    for (GameObject* obj : engine().sceneOrder()) {
        if (!obj->activeInHierarchy() || !obj->getComponent<SelectLevel>()) continue;
        auto* button = obj->getComponent<Button>();
        auto* area = obj->getComponent<BoxCollider2D>();
        if (button && button->interactable && area && area->containsPoint(world.x, world.y)) return button;
    }
    return nullptr;
}

void MapScroller::Release(const Vector3& screen) {
    held_ = false;
    Button* pressed = pressedButton_;
    pressedButton_ = nullptr;
    // The lookup runs again at the release point, so a button that was closed or hidden during the
    // press is not clicked either.
    if (!dragGesture_ && pressed && LevelButtonAt(screen) == pressed) pressed->click();
}

void MapScroller::Begin(const Vector3& screen) {
    held_ = true;
    dragGesture_ = false;
    glideSpeed_ = 0.0f;
    pressScreen_ = screen;
    lastScreenY_ = screen.y;
    pressedButton_ = LevelButtonAt(screen);
    pressViewY_ = map->ViewY();
}

void MapScroller::Follow(const Vector3& screen) {
    const float ppu = PixelsPerUnit();
    const float screenY = screen.y;
    const float dx = screen.x - pressScreen_.x;
    const float dy = screen.y - pressScreen_.y;
    // On a screen with twice the reference pixels per unit, a move of 20 screen pixels counts as
    // 10 and stays under the threshold of 12.
    const float travelled =
        std::sqrt(dx * dx + dy * dy) / ppu * ReferenceScreen::kPixelsPerUnit;  // in reference pixels
    // Once set, the flag stays for the whole press: bringing the finger back to its starting point
    // does not make it a tap again.
    if (!dragGesture_ && travelled > DRAG_THRESHOLD_PIXELS) dragGesture_ = true;
    if (dragGesture_) {
        // The map moves with the finger: pushing it up shows the levels below.
        map->SetViewY(pressViewY_ - dy / ppu);
        // The glide takes the finger's last speed; a finger that rested before letting go has none.
        const float dt = engine().time().deltaTime();
        if (screenY != lastScreenY_ && dt > 0.0f) {
            glideSpeed_ = -(screenY - lastScreenY_) / ppu / dt;
            // After a move, three still frames keep the speed and the fourth clears it, so a short
            // gap between pointer events does not kill a flick.
            stillFrames_ = 0;
        } else if (++stillFrames_ > MAX_STILL_FRAMES) {
            glideSpeed_ = 0.0f;
        }
    }
    lastScreenY_ = screenY;
}

void MapScroller::Glide() {
    if (std::fabs(glideSpeed_) < MIN_GLIDE_SPEED) {
        glideSpeed_ = 0.0f;
        return;
    }
    const float dt = engine().time().deltaTime();
    const float before = map->ViewY();
    map->SetViewY(before + glideSpeed_ * dt);
    if (map->ViewY() == before) glideSpeed_ = 0.0f;  // at a bound
    // At 60 frames per second a frame keeps about 93% of the speed. The lower limit of zero
    // matters for frames longer than a quarter second, where the factor would turn negative and
    // reverse the glide.
    glideSpeed_ *= std::max(0.0f, 1.0f - GLIDE_DECAY_PER_SECOND * dt);
}
