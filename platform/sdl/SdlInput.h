#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include <SDL.h>

#include "platform/sdl/DrawItem.h"

class Engine;
class GameObject;
class Input;
class SdlWindow;

// Turns SDL's events into the game's input. The left mouse button is touch 0; of several fingers
// the first one down drives; Escape and the phone's back key are the back key; F11 switches
// fullscreen. A press on the interface goes to the button under it (clicked when released over
// the same button) and never reaches the board; a press on other interface pictures is held by them.
// A finger marked as cancelled before SDL reports it lifted (a browser's touchcancel, which SDL
// reports as a lift) is a cancelled touch: it drops the chain and clicks no button.
class SdlInput {
public:
    struct Handlers {
        std::function<void()> toggleFullscreen;
        std::function<void()> focusLost;
        std::function<void()> resized;
        std::function<void()> exposed;
    };

    SdlInput(Engine& engine, SdlWindow& window, Handlers handlers)
        : engine_(engine), window_(window), handlers_(std::move(handlers)) {}

    // False when the player closed the game.
    bool handle(const SDL_Event& event, Input& input, const std::vector<DrawItem>& shown);
    // The next lift of this finger is a cancel: the system took the gesture over.
    void cancelFinger(SDL_FingerID finger) { cancelledFingers_.insert(finger); }
    // The button held down right now, if any (it is drawn pressed).
    std::uint64_t pressedButton() const { return pressedButton_; }

private:
    enum class Source { Mouse, Finger };
    void pointerDown(Source source, float x, float y, Input& input, const std::vector<DrawItem>& shown);
    void pointerMove(Source source, float x, float y, Input& input);
    void pointerUp(Source source, float x, float y, Input& input, const std::vector<DrawItem>& shown);
    void pointerCancel(float x, float y, Input& input);
    void fingerUp(const SDL_TouchFingerEvent& finger, Input& input, const std::vector<DrawItem>& shown);
    void handleWindowEvent(const SDL_WindowEvent& event);
    // The button of the topmost interface item under the point (0 for none); whether an item was hit.
    std::uint64_t buttonAt(float x, float y, const std::vector<DrawItem>& shown, bool& hitInterface) const;

    Engine& engine_;
    SdlWindow& window_;
    Handlers handlers_;
    std::optional<SDL_FingerID> primaryFinger_;
    std::set<SDL_FingerID> cancelledFingers_;
    std::uint64_t pressedButton_ = 0;
    bool pressHeldByInterface_ = false;
};
