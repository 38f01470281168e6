/*
 * Routes mouse, finger, key and window events to the game's Input, to a Button under the pointer,
 * or to one of the handlers. Mouse and finger presses meet in pointerDown, pointerMove and
 * pointerUp, so one set of rules serves both. pointerDown asks buttonAt whether the interface was
 * hit and keeps the answer in pressHeldByInterface_; moves and the release follow it until the
 * press ends. `shown` has to be the list on screen, since hits are tested against it.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/sdl/SdlWindow.h"

namespace {

// Screen points with the origin at the bottom left, as the game's input reads them.
Vector3 gamePoint(float x, float y, const SdlWindow& window) {
    // SDL counts y down from the top: in a window 600 points high, y = 100 becomes 500.
    return {x, static_cast<float>(window.pointHeight()) - y, 0.0f};
}

// A finger's place comes as a share of the window's width and height.
float fingerX(const SDL_TouchFingerEvent& finger, const SdlWindow& window) {
    return finger.x * static_cast<float>(window.pointWidth());
}
// A share of 0.25 in a window 800 points high gives 200, the same unit as mouse positions, so
// later steps treat both alike.
float fingerY(const SDL_TouchFingerEvent& finger, const SdlWindow& window) {
    return finger.y * static_cast<float>(window.pointHeight());
}

}  // namespace

bool SdlInput::handle(const SDL_Event& event, Input& input, const std::vector<DrawItem>& shown) {
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also makes mouse events out of touches; without this test a finger could press
        // twice, once as a mouse.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            pointerDown(Source::Mouse, static_cast<float>(event.button.x), static_cast<float>(event.button.y), input,
                        shown);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            pointerMove(Source::Mouse, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), input);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            pointerUp(Source::Mouse, static_cast<float>(event.button.x), static_cast<float>(event.button.y), input,
                      shown);
        break;
    case SDL_FINGERDOWN:
        // A new touch may reuse the number of a cancelled one that never reported its lift.
        cancelledFingers_.erase(event.tfinger.fingerId);
        // A second finger is ignored while the first is down, and does not take over when that one
        // lifts.
        if (!primaryFinger_) {
            primaryFinger_ = event.tfinger.fingerId;
            pointerDown(Source::Finger, fingerX(event.tfinger, window_), fingerY(event.tfinger, window_), input, shown);
        }
        break;
    case SDL_FINGERMOTION:
        if (primaryFinger_ == event.tfinger.fingerId)
            pointerMove(Source::Finger, fingerX(event.tfinger, window_), fingerY(event.tfinger, window_), input);
        break;
    case SDL_FINGERUP:
        fingerUp(event.tfinger, input, shown);
        break;
    case SDL_KEYDOWN:
        if (event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) input.injectBackKey();
        else if (event.key.keysym.sym == SDLK_F11 && handlers_.toggleFullscreen) handlers_.toggleFullscreen();
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        if (handlers_.focusLost) handlers_.focusLost();
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        if (handlers_.resized) handlers_.resized();
        break;
    default:
        break;
    }
    return true;
}

void SdlInput::fingerUp(const SDL_TouchFingerEvent& finger, Input& input, const std::vector<DrawItem>& shown) {
    // Erased before the primary test, so the lift of a finger that does not drive uses up its mark
    // too.
    const bool cancelled = cancelledFingers_.erase(finger.fingerId) > 0;
    if (primaryFinger_ != finger.fingerId) return;
    primaryFinger_.reset();
    const float x = fingerX(finger, window_);
    const float y = fingerY(finger, window_);
    if (cancelled) pointerCancel(x, y, input);
    else pointerUp(Source::Finger, x, y, input, shown);
}

void SdlInput::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (handlers_.resized) handlers_.resized();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        if (handlers_.exposed) handlers_.exposed();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        if (handlers_.focusLost) handlers_.focusLost();
        break;
    default:
        break;
    }
}

std::uint64_t SdlInput::buttonAt(float x, float y, const std::vector<DrawItem>& shown, bool& hitInterface) const {
    // Items are drawn in list order, so the last one under the point is on top.
    const float px = x * static_cast<float>(window_.pixelWidth()) / static_cast<float>(window_.pointWidth());
    // Positions come in points but items are laid out in pixels: with 400 points to 800 pixels,
    // 100 becomes 200. SdlWindow keeps the sizes at 1 or more, so the division holds.
    const float py = y * static_cast<float>(window_.pixelHeight()) / static_cast<float>(window_.pointHeight());
    hitInterface = false;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        // Text is passed over, so a label lets the press through to the picture behind it.
        if (!it->onCanvas || it->kind == DrawItem::Kind::Text || !it->contains(px, py)) continue;
        hitInterface = true;
        // Climbs from the picture to its ancestors, so an icon inside a button presses that
        // button; a button that is not interactable is skipped and the climb goes on.
        for (GameObject* obj = engine_.findById(it->objectId); obj;) {
            if (auto* button = obj->getComponent<Button>(); button && button->interactable) return obj->id();
            Transform* parent = obj->transform().parent();
            obj = parent ? &parent->gameObject() : nullptr;
        }
        // No button, yet hitInterface stays true: the topmost picture holds the press and nothing
        // beneath it is tried.
        return 0;
    }
    return 0;
}

void SdlInput::pointerDown(Source source, float x, float y, Input& input, const std::vector<DrawItem>& shown) {
    bool hitInterface = false;
    pressedButton_ = buttonAt(x, y, shown, hitInterface);
    pressHeldByInterface_ = hitInterface;
    if (hitInterface) return;
    const Vector3 at = gamePoint(x, y, window_);
    if (source == Source::Mouse) input.injectMouseDown(at);
    else input.injectTouch({0, at, Input::TouchPhase::Began});
}

void SdlInput::pointerMove(Source source, float x, float y, Input& input) {
    if (pressHeldByInterface_) return;
    const Vector3 at = gamePoint(x, y, window_);
    if (source == Source::Mouse) input.injectMouseMove(at);
    else input.injectTouch({0, at, Input::TouchPhase::Moved});
}

void SdlInput::pointerUp(Source source, float x, float y, Input& input, const std::vector<DrawItem>& shown) {
    if (pressHeldByInterface_) {
        bool hitInterface = false;
        const std::uint64_t released = buttonAt(x, y, shown, hitInterface);
        // Copied and cleared before the click, so pressedButton() reports no held button while
        // click() runs.
        const std::uint64_t pressed = pressedButton_;
        pressedButton_ = 0;
        pressHeldByInterface_ = false;
        // Two misses both give 0, which must not pass for the same button. The object is looked up
        // again, since it may be gone by the release.
        if (pressed != 0 && released == pressed)
            if (GameObject* obj = engine_.findById(pressed))
                if (auto* button = obj->getComponent<Button>()) button->click();
        return;
    }
    const Vector3 at = gamePoint(x, y, window_);
    if (source == Source::Mouse) input.injectMouseUp(at);
    else input.injectTouch({0, at, Input::TouchPhase::Ended});
}

void SdlInput::pointerCancel(float x, float y, Input& input) {
    pressedButton_ = 0;
    if (pressHeldByInterface_) {
        pressHeldByInterface_ = false;
        return;
    }
    input.injectTouch({0, gamePoint(x, y, window_), Input::TouchPhase::Canceled});
}
